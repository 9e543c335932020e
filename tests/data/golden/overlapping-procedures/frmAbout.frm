VERSION 5.00
Begin VB.Form frmAbout
    Caption         =   "About"
    Icon            =   "frmAbout.frx":0000
End
Attribute VB_Name = "frmAbout"
 
 
 Sub Proc_h40209A( )
    L00000000:      'Byte data: 0.
    L00000005:      'Flow control: End procedure.
End Sub
 
 
