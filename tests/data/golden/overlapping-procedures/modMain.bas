Attribute VB_Name = "modMain"
 
Declare Function GetTickCount Lib "kernel32" Alias "GetTickCount" () As Long
Declare Sub Sleep Lib "kernel32" Alias "Sleep" (ByVal dwMilliseconds As Long)
 
Sub Main()
    L00000000:      'Byte data: 0.
    L00000005:      'Byte data: 1.
    L00000010:      'Byte data: 2.
    L00000015:      'Flow control: End procedure.
End Sub
 
 Sub Proc_h4020F2( )
    L00000000:      'Byte data: 0.
    L00000005:      'Flow control: End procedure.
End Sub
 
 
