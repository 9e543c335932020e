VERSION 5.00
Begin VB.Form frmMain
    Caption         =   "REDERE6 Sample"
    ClientHeight    =   3600
    ClientLeft      =   0
    ClientTop       =   0
    ClientWidth     =   4800
    Icon            =   "frmMain.frx":0052
    Picture         =   "frmMain.frx":0000
    ScaleHeight     =   3600
    ScaleWidth      =   4800
    Begin VB.Label lblGreeting
        BackColor       =  &H00C0FFFF&
        Caption         =  "Hello from the sample"
        BeginProperty Font
           Name             =  "Arial"
           Size             =  12
           CharSet          =  0
           Weight           =  700
           Underline        =  0    'False
           Italic           =  0    'False
           Strikethrough    =  0    'False
        EndProperty
        ForeColor       =  &H00800000&
        Height          =  480
        Left            =  240
        TabIndex        =  0
        Top             =  240
        Width           =  3600
    End
End
Attribute VB_Name = "frmMain"
 
Private Declare Function MessageBeep Lib "user32" Alias "MessageBeep" (ByVal uType As Long) As Long
 
 Sub Proc_h401FC5( )
End Sub
 
Public Sub Refresh()
End Sub
 
 
