Attribute VB_Name = "modOverlap"
 
 Sub Proc_h402194( )
    L00000000:      'Byte data: 0.
    L00000005:      'Byte data: 1.
    L00000010:      'Byte data: 2.
End Sub
 
 Sub Proc_h402100( )
    L00000025:      'Byte data: 0.
    L00000030:      'Byte data: 1.
    L00000036:      'Type Conversion: CInt.
    L00000076:      'Type Conversion: CInt.
    L00000116:      'Type Conversion: CInt.
    L00000158:      'Byte data: 2.
End Sub
 
 Sub Proc_h402124( )
    L00000000:      'Type Conversion: CInt.
    L00000040:      'Type Conversion: CInt.
    L00000080:      'Type Conversion: CInt.
    L00000122:      'Byte data: 2.
End Sub
 
 
