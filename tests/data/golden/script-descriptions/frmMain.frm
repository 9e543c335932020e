VERSION 5.00
Begin VB.Form frmMain
    Icon            =   "frmMain.frx":0000
    Begin VB.CommandButton cmdGo
    End
End
Attribute VB_Name = "frmMain"
 
 
Private Sub cmdGo_Click()
End Sub
 
Private Sub Form_Load()
End Sub
 
 
