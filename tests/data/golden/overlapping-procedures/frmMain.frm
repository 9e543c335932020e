VERSION 5.00
Begin VB.Form frmMain
End
Attribute VB_Name = "frmMain"
 
Private 'Declare user32:MessageBeep
 
 Sub Proc_h402045( )
End Sub
 
Public Sub Refresh()
End Sub
 
 
