VERSION 5.00
Begin VB.Form frmAbout
    Caption         =   "About"
    Icon            =   "frmAbout.frx":0000
End
Attribute VB_Name = "frmAbout"
 
 
 Sub Proc_h40201A( )
End Sub
 
 
