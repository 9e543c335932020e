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
    Message("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
    Warning("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
}
