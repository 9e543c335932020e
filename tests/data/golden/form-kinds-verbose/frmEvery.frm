VERSION 5.00
Begin VB.Form frmEvery
    Appearance      =   0   'Flat
    AutoRedraw      =    -1   'True
    BackColor       =   &HE0E0E0&
    BorderStyle     =   3   'Fixed Dialog
    Caption         =   "Every Form property"
    ClientHeight    =   5400
    ClientLeft      =   -200
    ClientTop       =   120
    ClientWidth     =   7200
    ClipControls    =   0   'False
    ControlBox      =   0   'False
    DrawMode        =   7   'Xor Pen
    DrawStyle       =   2   'Dot
    DrawWidth       =   3
    Enabled         =   0   'False
    FillColor       =   &HFF00&
    FillStyle       =   0   'Solid
    BeginProperty Font
       Name             =   "MS Sans Serif"
       Size             =   8.25
       CharSet          =   0
       Weight           =   700
       Underline        =   0    'False
       Italic           =   0    'False
       Strikethrough    =   0    'False
    EndProperty
    ForeColor       =   &H80&
    HasDC           =   0   'False
    HelpContextID   =   1001
    Icon            =   "frmEvery.frx":0052
    KeyPreview      =   -1   'True
    LinkMode        =   1   'Source
    LinkTopic       =   "frmEvery"
    LockControls    =   -1   'True
    MaxButton       =   0   'False
    MDIChild        =   -1   'True
    MinButton       =   0   'False
    MouseIcon       =   "frmEvery.frx":04DC
    MousePointer    =   99   'Custom
    Moveable        =   0   'False
    NegotiateMenus  =   0   'False
    OLEDropMode     =   1   'Manual
    Palette         =   "frmEvery.frx":0966
    PaletteMode     =   2   'Custom
    Picture         =   "frmEvery.frx":0000
    RightToLeft     =   -1   'True
    ScaleHeight     =   5400
    ScaleWidth      =   7200
    ShowInTaskbar   =   0   'False
    StartUpPosition =   1   'CenterOwner
    Tag             =   "form tag"
    Visible         =   0   'False
    WhatsThisButton =   -1   'True
    WhatsThisHelp   =   -1   'True
    WindowState     =   2   'Maximized
    Begin VB.Label lblEvery
        Alignment       =  2   'Center
        Appearance      =  0  'Flat
        AutoSize        =  -1  'True
        BackColor       =  &H00C0FFFF&
        BackStyle       =  0  'Transparent
        BorderStyle     =  1
        Caption         =  "First line<CR><LF>Second line"
        DataField       =  "Amount"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "0 ""units"""
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  0
        EndProperty
        DataMember      =  "Orders"
        DataSource      =  "datPrimary"
        DragIcon        =  "frmEvery.frx":0995
        DragMode        =  1   'Automatic
        Enabled         =  0   'False
        BeginProperty Font
           Name             =  "Arial"
           Size             =  9.75
           CharSet          =  0
           Weight           =  700
           Underline        =  -1   'True
           Italic           =  0    'False
           Strikethrough    =  0    'False
        EndProperty
        ForeColor       =  &H00800000&
        Height          =  480
        Index           =  2
        Left            =  -10
        LinkItem        =  "R1C1"
        LinkMode        =  3   'Notify
        LinkTimeout     =  100
        LinkTopic       =  "Server|Topic"
        MouseIcon       =  "frmEvery.frx":0E1F
        MousePointer    =  14   'Arrow and Question
        OLEDropMode     =  1   'Manual
        RightToLeft     =  -1  'True
        TabIndex        =  7
        Tag             =  "a ""tag"""
        ToolTipText     =  "Shows the amount"
        Top             =  32768
        UseMnemonic     =  0   'False
        Visible         =  0   'False
        WhatsThisHelpID =  4660
        Width           =  2400
        WordWrap        =  -1  'True
    End
    Begin VB.Frame fraGroup
        Caption         =  "Group"
        Height          =  1500
        Left            =  120
        TabIndex        =  1
        Top             =  120
        Width           =  3000
        Begin VB.Label lblInFrame
            Caption         =  "Inside"
        End
        Begin VB.TextBox txtInFrame
            Height          =  300
            Left            =  120
            TabIndex        =  2
            Text            =  "Text"
            Top             =  1800
            Width           =  2000
        End
    End
    Begin VB.CommandButton cmdOk
        Caption         =  "OK"
        Height          =  400
        Index           =  0
        Left            =  120
        TabIndex        =  3
        Top             =  2200
        Width           =  1200
    End
    Begin VB.CommandButton cmdOk
        Caption         =  "OK"
        Height          =  400
        Index           =  1
        Left            =  120
        TabIndex        =  3
        Top             =  2200
        Width           =  1200
    End
    Begin VB.Label lblShort
        Caption         =  "Short"
        Height          =  240
        Left            =  -32767
        Top             =  32768
        Width           =  900
    End
    Begin SSTab tabPages
    End
    Begin VB.Menu mnuFile
        Caption         =  "&File"
        Begin VB.Menu mnuOpen
            Caption         =  "&Open..."
            Shortcut        =  ^O
        End
        Begin VB.Menu mnuRecent
            Caption         =  "Recent"
            Checked         =  -1  'True
            Begin VB.Menu mnuRecentItem
                Caption         =  "(empty)"
                Enabled         =  0   'False
                Index           =  0
            End
        End
        Begin VB.Menu mnuBar
            Caption         =  "-"
        End
        Begin VB.Menu mnuExit
            Caption         =  "E&xit"
            Shortcut        =  +{DEL}
        End
    End
    Begin VB.Menu mnuWindow
        Caption         =  "&Window"
        HelpContextID   =  7
        NegotiatePosition=  3  'Right
        Visible         =  0   'False
        WindowList      =  -1  'True
    End
End
Attribute VB_Name = "frmEvery"
 
 
 
