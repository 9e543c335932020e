Attribute VB_Name = "modOverlap"
 
 Sub Proc_h402194( )
End Sub
 
 Sub Proc_h402100( )
    L00000038:      'Array: Retrieve element.
    L00000078:      'Array: Retrieve element.
    L00000118:      'Array: Retrieve element.
End Sub
 
 Sub Proc_h402124( )
    L00000002:      'Array: Retrieve element.
    L00000042:      'Array: Retrieve element.
    L00000082:      'Array: Retrieve element.
End Sub
 
 
