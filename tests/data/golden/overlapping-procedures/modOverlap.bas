Attribute VB_Name = "modOverlap"
 
 Sub Proc_h402194( )
End Sub
 
 Sub Proc_h402100( )
End Sub
 
 Sub Proc_h402124( )
End Sub
 
 
