VERSION 5.00
Begin VB.UserControl ucEvery
    AccessKeys      =   "ab"
    Appearance      =   0   'Flat
    AutoRedraw      =    -1   'True
    BackColor       =   &H8000000F&
    BackStyle       =   0  'Transparent
    BorderStyle     =   1   'Fixed Single
    ClientHeight    =   1200
    ClientLeft      =   -200
    ClientTop       =   0
    ClientWidth     =   2400
    ClipBehavior    =   0   'None
    ClipControls    =   0   'False
    DrawMode        =   13   'Copy Pen
    DrawStyle       =   1   'Dash
    DrawWidth       =   2
    EditAtDesignTime=   -1  'True
    Enabled         =   0   'False
    FillColor       =   &H00000000&
    FillStyle       =   4   'Upward Diagonal
    BeginProperty Font
       Name             =   "Courier New"
       Size             =   0
       CharSet          =   0
       Weight           =   400
       Underline        =   0    'False
       Italic           =   0    'False
       Strikethrough    =   0    'False
    EndProperty
    ForeColor       =   &H80000012&
    HasDC           =   0   'False
    HitBehavior     =   2  'Use Paint
    KeyPreview      =   -1   'True
    MaskColor       =   &HFF00FF&
    MaskPicture     =   "ucEvery.ctx":00AB
    MouseIcon       =   "ucEvery.ctx":00E5
    MousePointer    =   3   'I-Beam
    OLEDropMode     =   1   'Manual
    Palette         =   "ucEvery.ctx":0137
    PaletteMode     =   3   'Container
    Picture         =   "ucEvery.ctx":0000
    PropertyPages   =   "ucEvery.ctx":01E2
    RightToLeft     =   -1   'True
    ScaleHeight     =   24
    ScaleMode       =   0   'User
    ScaleWidth      =   24
    Tag             =   "control tag"
    Begin VB.Label lblGeneral
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  0
            Format          =  ""
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  0
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  240
        Width           =  1500
    End
    Begin VB.Label lblNumber
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "0.00"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  1
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  480
        Width           =  1500
    End
    Begin VB.Label lblCurrency
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "$#,##0.00"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  2
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  720
        Width           =  1500
    End
    Begin VB.Label lblDate
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "dd/mm/yyyy"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  3
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  960
        Width           =  1500
    End
    Begin VB.Label lblTime
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "hh:nn"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  4
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  1200
        Width           =  1500
    End
    Begin VB.Label lblPercent
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "0%"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  5
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  1440
        Width           =  1500
    End
    Begin VB.Label lblScientific
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  1
            Format          =  "0.00E+00"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  6
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  1680
        Width           =  1500
    End
    Begin VB.Label lblPicture
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  2
            Format          =  ""
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  9
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  1920
        Width           =  1500
    End
    Begin VB.Label lblUnlisted
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  0
            Format          =  ""
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  3
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  2160
        Width           =  1500
    End
    Begin VB.Label lblCheckbox
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  4
            Format          =  ""
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   2
            FirstWeekOfYear =   1
            LCID            =  1033
            SubFormatType   =  8
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  2400
        Width           =  1500
    End
    Begin VB.Label lblBoolean
        Caption         =  "12.5"
        BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} 
            Type            =  5
            Format          =  "Yes/No"
            HaveTrueFalseNull= 0
            FirstDayOfWeek  =   0
            FirstWeekOfYear =   0
            LCID            =  1033
            SubFormatType   =  7
        EndProperty
        Height          =  240
        Left            =  0
        Top             =  2640
        Width           =  1500
    End
End
Attribute VB_Name = "ucEvery"
 
 
 
