Attribute VB_Name = "modMain"
 
 Sub Proc_h401910( )
End Sub
 
 
