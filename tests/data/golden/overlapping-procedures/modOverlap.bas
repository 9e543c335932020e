Attribute VB_Name = "modOverlap"
 
 Sub Proc_h402194( )
    L00000015:      'Flow control: End procedure.
End Sub
 
 Sub Proc_h402100( )
    L00000035:      'Flow control: End procedure.
    L00000037:      'Flow control: Exit procedure.
    L00000077:      'Flow control: Exit procedure.
    L00000117:      'Flow control: Exit procedure.
    L00000163:      'Flow control: End procedure.
    L00000199:      'Flow control: End procedure.
End Sub
 
 Sub Proc_h402124( )
    L00000001:      'Flow control: Exit procedure.
    L00000041:      'Flow control: Exit procedure.
    L00000081:      'Flow control: Exit procedure.
    L00000127:      'Flow control: End procedure.
    L00000163:      'Flow control: End procedure.
    L00000199:      'Flow control: End procedure.
End Sub
 
 
