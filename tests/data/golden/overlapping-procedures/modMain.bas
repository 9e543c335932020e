Attribute VB_Name = "modMain"
 
'Declare kernel32:GetTickCount
'Declare kernel32:Sleep
 
Sub Main()
End Sub
 
 Sub Proc_h4020F2( )
End Sub
 
 
