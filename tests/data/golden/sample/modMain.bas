Attribute VB_Name = "modMain"
 
'Declare kernel32:GetTickCount
'Declare kernel32:Sleep
 
Sub Main()
End Sub
 
 Sub Proc_h402072( )
End Sub
 
 
