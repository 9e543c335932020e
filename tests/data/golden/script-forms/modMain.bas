Attribute VB_Name = "modMain"
 
Sub Main()
End Sub
 
 
