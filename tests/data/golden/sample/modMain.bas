Attribute VB_Name = "modMain"
 
Declare Function GetTickCount Lib "kernel32" Alias "GetTickCount" () As Long
Declare Sub Sleep Lib "kernel32" Alias "Sleep" (ByVal dwMilliseconds As Long)
 
Sub Main()
End Sub
 
 Sub Proc_h402072( )
End Sub
 
 
