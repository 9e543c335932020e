VERSION 5.00
Begin VB.Form frmAbout
End
Attribute VB_Name = "frmAbout"
 
 
 Sub Proc_h401B56( )
End Sub
 
 
