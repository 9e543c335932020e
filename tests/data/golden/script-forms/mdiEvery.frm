VERSION 5.00
Begin VB.MDIForm mdiEvery
    Appearance      =   0   'Flat
   AutoShowChildren =   0   'False
    BackColor       =   &H8000000C&
    Caption         =   "Every MDIForm property"
    ClientHeight    =   7200
    ClientLeft      =   0
    ClientTop       =   0
    ClientWidth     =   9600
    Enabled         =   0   'False
    HelpContextID   =   0
    LinkMode        =   1   'Source
    LinkTopic       =   "MDIForm1"
    LockControls    =   -1   'True
    MouseIcon       =   "mdiEvery.frx":002F
    MousePointer    =   11   'Hourglass
    Moveable        =   0   'False
    NegotiateToolbars=   0   'False
    OLEDropMode     =   0   'None
    Picture         =   "mdiEvery.frx":0000
    RightToLeft     =   -1   'True
    ScrollBars      =   0   'False
    StartUpPosition =   0   'Manual
    Tag             =   ""
    Visible         =   0   'False
    WhatsThisHelp   =   -1   'True
    WindowState     =   1   'Minimized
    Begin VB.PictureBox picToolbar
        Height          =  600
        Left            =  0
        TabIndex        =  0
        Top             =  0
        Width           =  6000
        Begin VB.Label lblStatus
            Caption         =  "Ready"
            TabIndex        =  0
        End
    End
End
Attribute VB_Name = "mdiEvery"
 
 
 
