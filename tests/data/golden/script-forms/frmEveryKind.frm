VERSION 5.00
Begin VB.Form frmEveryKind
    Caption         =   "Every kind"
    ClientHeight    =   7200
    ClientLeft      =   0
    ClientTop       =   0
    ClientWidth     =   6600
    Icon            =   "frmEveryKind.frx":0000
    ScaleHeight     =   7200
    ScaleWidth      =   6600
    Begin VB.PictureBox picCanvas
        BackColor       =  &H00FFFFFF&
        Height          =  1800
        Left            =  120
        Picture         =  "frmEveryKind.frx":000C
        TabIndex        =  0
        Top             =  120
        Width           =  2400
        Begin VB.Shape shpMark
            BackColor       =  &H0000FF00&
            BorderColor     =  &H00FF0000&
            BorderWidth     =  2
            FillStyle       =  0  'Solid
            Height          =  600
            Left            =  60
            Shape           =  3  'Circle
            Top             =  60
            Width          =  600
        End
        Begin VB.Line linDivider
            BorderColor     =  &H000000FF&
            BorderWidth     =  2
            X1              =  60
            X2              =  2300
            Y1              =  900
            Y2              =  900
        End
    End
    Begin VB.Label lblTitle
        Caption         =  "Every kind"
        Height          =  255
        Left            =  2640
        Top             =  120
        Width           =  1800
    End
    Begin VB.TextBox txtNotes
        Height          =  900
        Left            =  2640
        MultiLine       =  -1  'True
        ScrollBars      =  2  'Vertical
        TabIndex        =  1
        Text            =  "frmEveryKind.frx":005E
        Top             =  480
        Width           =  2400
    End
    Begin VB.Frame fraChoices
        Caption         =  "Choices"
        Height          =  1500
        Left            =  120
        TabIndex        =  2
        Top             =  2040
        Width           =  2400
        Begin VB.CheckBox chkAgree
            Caption         =  "Agree"
            Height          =  255
            Left            =  120
            TabIndex        =  0
            Top             =  240
            Value           =  1   'Checked
            Width           =  1500
        End
        Begin VB.OptionButton optChoice
            Caption         =  "Choice 0"
            Height          =  255
            Index           =  0
            Left            =  120
            TabIndex        =  2
            Top             =  600
            Value           =  -1  'True
            Width           =  1500
        End
        Begin VB.OptionButton optChoice
            Caption         =  "Choice 1"
            Height          =  255
            Index           =  3
            Left            =  120
            TabIndex        =  3
            Top             =  900
            Width           =  1500
        End
    End
    Begin VB.CommandButton cmdOk
        Caption         =  "&OK"
        Height          =  375
        Left            =  5160
        Style           =  1   'Graphical
        TabIndex        =  3
        Top             =  120
        Width           =  1200
    End
    Begin VB.ComboBox cboColour
       Height          =   315
       ItemData        =   "frmEveryKind.frx":007A
       Left            =   2640
       List            =   "frmEveryKind.frx":0064
       Style           =   0   'Dropdown Combo
       TabIndex        =   4
       Text            =   "Red"
       Top             =   1500
       Width           =   2400
    End
    Begin VB.ListBox lstItems
        Height          =  900
        Left            =  2640
        List            =  "frmEveryKind.frx":0087
        Sorted          =  -1   'True
        Style           =  1   'Checkbox
        TabIndex        =  5
        Top             =  1920
        Width           =  2400
    End
    Begin VB.HScrollBar hsbLevel
        Height          =  255
        Left            =  120
        Max             =  100
        Min             =  0
        TabIndex        =  6
        Top             =  3660
        Value           =  50
        Width           =  2400
    End
    Begin VB.VScrollBar vsbLevel
        Height          =  1800
        Left            =  5160
        Max             =  20
        Min             =   10
        TabIndex        =  7
        Top             =  600
        Value           =  15
        Width           =  255
    End
    Begin VB.Timer tmrTick
        Interval        =  1000
        Left            =  5520
        Top             =  600
    End
    Begin VB.DriveListBox drvDisk
        Height          =  315
        Left            =  120
        TabIndex        =  8
        Top             =  4020
        Width           =  2400
    End
    Begin VB.DirListBox dirFolder
        Height          =  900
              Left      =  120
        TabIndex        =  9
              Top       =  4440
              Width     =  2400
    End
    Begin VB.FileListBox filFiles
        Height          =  1320
        Left            =  2640
        Pattern         =   "*.txt"
        TabIndex        =  10
        Top             =  4020
        Width           =  2400
    End
    Begin VB.Image imgLogo
        Height          =  480
        Left            =  5160
        Picture         =  "frmEveryKind.frx":0095
        Stretch         =  -1  'True
        Top             =  2520
        Width           =  480
    End
    Begin VB.Data datCustomers
        Caption         =  "Customers"
        Connect         =  "Access"
        DatabaseName    =  "C:\Data\Shop.mdb"
        Height          =  345
        Left            =  120
        RecordSource    =  "Customers"
        Top             =  5460
        Width           =  2400
    End
    Begin VB.OLE oleSheet
        BackColor       =  &H00FFFFFF&
        Class           =  "Excel.Sheet.8"
        Height          =  1200
        Left            =  2640
        SizeMode        =  1  'Stretch
        SourceDoc       =  "Book.xls"
        TabIndex        =  11
        Top             =  5460
        Width           =  2400
    End
    Begin VB.Menu mnuFile
        Caption         =  "&File"
        Begin VB.Menu mnuOpen
            Caption         =  "&Open..."
            Shortcut        =  ^O
        End
        Begin VB.Menu mnuSeparator
            Caption         =  "-"
        End
        Begin VB.Menu mnuExit
            Caption         =  "E&xit"
        End
    End
    Begin VB.Menu mnuHelp
        Caption         =  "&Help"
        Begin VB.Menu mnuAbout
            Caption         =  "&About"
            Checked         =  -1  'True
        End
    End
End
Attribute VB_Name = "frmEveryKind"
 
 
 
