Attribute VB_Name = "modMain"
 
'Declare kernel32:GetTickCount
'Declare kernel32:Sleep
 
Sub Main()
    L00000015:      'Flow control: End procedure.
End Sub
 
 Sub Proc_h4020F2( )
    L00000005:      'Flow control: End procedure.
End Sub
 
 
