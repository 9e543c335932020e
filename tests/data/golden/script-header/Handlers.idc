//Filename: Handlers.idc
//
//This file is intended for use with the IDA(tm) and IDAPRO(tm) series disassembler/debuggers.
//IDA(tm) and IDAPRO(tm) are trademarks of their respective owners.
//The disassembler is not part of REDERE6(tm) and is obtained separately.
//
//This file is used to analyze a VB6 PseudoCode compiled file.
//
//
#include <idc.idc>
 
static main(void)
{
 
    auto MemAddress;       //Currently active IDC address
 
    ////////////////////////////////////////////////////////////////////
    //Introduction
    ////////////////////////////////////////////////////////////////////
    Message("\n");
    Message("REDERE6(tm) IDC - for VB6 and IDA(tm) and IDAPRO(tm)\n");
    Message("Version 1.0 (PCode only) - 2026-12-15\n");
    Message("Made by REDERE6(tm) from the P-Code of the analysed program\n");
    Message("\n");
    Message("This IDC script file is created by REDERE6(tm) specifically for the IDA(tm)\n");
    Message("and IDAPRO(tm) series disassembler/debuggers.  When applied to a VB6 P-Coded\n");
    Message("application, it will format the disassembled output into an easy to read\n");
    Message("block-by-block analysis of each individual P-Code opcode. Using the OPTION\n");
    Message("menu selection of REDERE6(tm), various levels of formatting can be chosen.\n");
    Message("\n");
    Message("\n");
    Message("This script was written and tested on IDAPRO(tm) version 4.8.\n");
    Message("No guarantee is made for other versions.\n");
    Message("\n");
    Message("Suggested color scheme:\n");
    Message(    "RegularDataName = RED\n");
    Message(    "ExtraLine = BROWN\n");
    Message(    "RegularComment = ORANGE\n");
    Message(    "RegularUnexploredName = BLUE\n");
    Message(    "Opcode Bytes = BLACK\n");
    Message(    "\n");
 
    Message("The REDERE6(tm) script is waiting for the autoanalysis to finish before executing.\n");
    Warning("The REDERE6(tm) script is waiting for the autoanalysis to finish before executing.\n");
 
    Wait();
    Indent(35);
 
    Message("\n");
    Message("Beginning REDERE6(tm) script...\n");
    //==============================================// 
    Message("Found GUIBlock for frmMain at &h00401848.\n");
    MakeUnkn(0x401848,0);
    MakeDword(0x401848);
    MakeArray(0x401848,0x18);
    MakeName(0x401848,"frmMain_FormStartSignature");
    MakeComm(0x401848, "Start form block");
    MakeUnkn(0x4018AA,0);
    MakeArray(0x4018AA,2);
    MakeName(0x4018AA,"frmMain_NameLength");
    MakeUnkn(0x4018AC,0);
    MakeArray(0x4018AC,8);
    MakeName(0x4018AC,"frmMain_Name");
    MakeComm(0x4018AC, "frmMain");
    MakeUnkn(0x4018B4,0);
    MakeArray(0x4018B4,1);
    MakeName(0x4018B4,"frmMain_FormType");
    MakeComm(0x4018B4, "Form");
    MakeUnkn(0x4018B5,0);
    MakeByte(0x4018B5);
    MakeArray(0x4018B5,1);
    MakeName(0x4018B5, "0x4018B5_BlockMarker");
    MakeUnkn(0x4018B6,0);
    MakeByte(0x4018B6);
    MakeArray(0x4018B6,1);
    MakeName(0x4018B6, "0x4018B6_BlockSig");
    MakeComm(0x4018B6, "Begin new GUI block");
    MakeUnkn(0x4018B7,0);
    MakeByte(0x4018B7);
    MakeArray(0x4018B7,4);
    MakeName(0x4018B7,"0x4018B7()_StructSizeIndex");
    MakeUnkn(0x4018BB,0);
    MakeByte(0x4018BB);
    MakeArray(0x4018BB,1);
    MakeName(0x4018BB,"0x4018BB()_ControlIndex");
    MakeUnkn(0x4018BC,0);
    MakeArray(0x4018BC,2);
    MakeName(0x4018BC,"0x4018BC()_NameLength");
    MakeUnkn(0x4018BE,0);
    MakeArray(0x4018BE,6);
    MakeName(0x4018BE,"0x4018BE()_Name");
    MakeComm(0x4018BE, "cmdGo");
    MakeUnkn(0x4018C4,0);
    MakeByte(0x4018C4);
    MakeArray(0x4018C4,01);
    MakeName(0x4018C4,"0x4018C4()_ControlSignature");
    MakeComm(0x4018C4, "CommandButton");
    MakeUnkn(0x4018C5,0);
    MakeByte(0x4018C5);
    MakeArray(0x4018C5,1);
    MakeName(0x4018C5, "0x4018C5_BlockMarker");
    MakeUnkn(0x4018C6,0);
    MakeByte(0x4018C6);
    MakeArray(0x4018C6,1);
    MakeName(0x4018C6, "0x4018C6_BlockSig");
    MakeComm(0x4018C6, "End GUI block");
    MakeUnkn(0x4018C7,0);
    MakeByte(0x4018C7);
    MakeArray(0x4018C7,1);
    MakeName(0x4018C7, "0x4018C7_BlockSig");
    MakeComm(0x4018C7, "End form block");
    ////////////////////////////////////////////////// 
    ExtLinA(0x004018C9,0,"---Begin frmMain:cmdGo:Click---");
    Message("Found frmMain:cmdGo:Click at 0x4018C9\n");
    for (MemAddress = 0x4018C9; MemAddress <= 0x4018CC; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x4018C9; MemAddress <= 0x4018CC; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x004018C9,"___4018C9:LitI2_Byte");
    MakeComm(0x004018C9,"Define literal Integer.");
    MakeArray(0x004018CA,1);
    MakeComm(0x004018CA,"Param1");
    MakeName(0x004018CB,"___4018CB:ExitProcHresult");
    MakeComm(0x004018CB,"Exit procedure; release class.");
    ExtLinA(0x004018CB,0,"---End frmMain:cmdGo:_Click---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x004018EF,0,"---Begin frmMain::Load---");
    Message("Found frmMain::Load at 0x4018EF\n");
    for (MemAddress = 0x4018EF; MemAddress <= 0x4018F0; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x4018EF; MemAddress <= 0x4018F0; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x004018EF,"___4018EF:EndProc");
    MakeComm(0x004018EF,"Ends procedure.");
    ExtLinA(0x004018EF,0,"---End frmMain::_Load---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x00401910,0,"---Begin modMain::Proc_h401910---");
    Message("Found modMain::Proc_h401910 at 0x401910\n");
    for (MemAddress = 0x401910; MemAddress <= 0x401914; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x401910; MemAddress <= 0x401914; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x00401910,"___401910:LitStr");
    MakeComm(0x00401910,"Define literal String.");
    MakeArray(0x00401911,2);
    MakeComm(0x00401911,"Param1");
    MakeName(0x00401913,"___401913:EndProc");
    MakeComm(0x00401913,"Ends procedure.");
    ExtLinA(0x00401913,0,"---End modMain:Proc_h401910---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x00401937,0,"---Begin clsThing::DoIt---");
    Message("Found clsThing::DoIt at 0x401937\n");
    for (MemAddress = 0x401937; MemAddress <= 0x401938; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x401937; MemAddress <= 0x401938; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x00401937,"___401937:EndProc");
    MakeComm(0x00401937,"Ends procedure.");
    ExtLinA(0x00401937,0,"---End clsThing:DoIt---");
    ////////////////////////////////////////////////// 
 
    Message("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
    Warning("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
}
