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
    Message("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
    Warning("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
}
