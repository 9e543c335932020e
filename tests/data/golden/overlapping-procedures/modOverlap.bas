Attribute VB_Name = "modOverlap"
 
 Sub Proc_h401C50( )
End Sub
 
 Sub Proc_h401BBC( )
End Sub
 
 Sub Proc_h401BE0( )
End Sub
 
 
