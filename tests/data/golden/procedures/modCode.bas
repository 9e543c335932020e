Attribute VB_Name = "modCode"
 
Declare Sub Sleep Lib "kernel32" Alias "Sleep" (ByVal dwMilliseconds As Long)
 
Sub Main()
    L00000003:      'Byte data: 5.
    L00000008:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE. THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE.
    L00000019:      'Flow control: End procedure.
End Sub
 
 Function Proc_h401669( )
    L00000000:      'Logical operation: Implication.
    L00000009:      'Keyword: "ON_GOSUB".
    L00000017:      'Flow control: Exit procedure.
End Function
 
 Sub Proc_h4016A0( )
    L00000000:      'Byte data: 1.
    L00000002:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE. THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE.
End Sub
 
 Sub Proc_h4016C5( )
    L00000000:      'Byte data: 1.
    L00000002:      'INVALID CODE FLOW. ANALYSIS OF THIS OPCODE CANNOT CONTINUE.
End Sub
 
 
