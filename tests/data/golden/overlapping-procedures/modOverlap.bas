Attribute VB_Name = "modOverlap"
 
 Sub Proc_h402194( )
    L00000000:      'Byte data: 0.
    L00000005:      'Byte data: 1.
    L00000010:      'Byte data: 2.
    L00000015:      'Flow control: End procedure.
End Sub
 
 Sub Proc_h402100( )
    L00000025:      'Byte data: 0.
    L00000030:      'Byte data: 1.
    L00000035:      'Flow control: End procedure.
    L00000036:      'Type Conversion: CInt.
    L00000037:      'Flow control: Exit procedure.
    L00000038:      'Array: Retrieve element.
    L00000076:      'Type Conversion: CInt.
    L00000077:      'Flow control: Exit procedure.
    L00000078:      'Array: Retrieve element.
    L00000116:      'Type Conversion: CInt.
    L00000117:      'Flow control: Exit procedure.
    L00000118:      'Array: Retrieve element.
    L00000158:      'Byte data: 2.
    L00000163:      'Flow control: End procedure.
    L00000199:      'Flow control: End procedure.
End Sub
 
 Sub Proc_h402124( )
    L00000000:      'Type Conversion: CInt.
    L00000001:      'Flow control: Exit procedure.
    L00000002:      'Array: Retrieve element.
    L00000040:      'Type Conversion: CInt.
    L00000041:      'Flow control: Exit procedure.
    L00000042:      'Array: Retrieve element.
    L00000080:      'Type Conversion: CInt.
    L00000081:      'Flow control: Exit procedure.
    L00000082:      'Array: Retrieve element.
    L00000122:      'Byte data: 2.
    L00000127:      'Flow control: End procedure.
    L00000163:      'Flow control: End procedure.
    L00000199:      'Flow control: End procedure.
End Sub
 
 
