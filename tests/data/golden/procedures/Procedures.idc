//Filename: Procedures.idc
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
    ////////////////////////////////////////////////// 
    ExtLinA(0x00401634,0,"---Begin modCode::Main---");
    Message("Found modCode::Main at 0x401634\n");
    for (MemAddress = 0x401634; MemAddress <= 0x401648; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x401634; MemAddress <= 0x401648; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x00401634,"___401634:FLdRfVar");
    MakeComm(0x00401634,"Load reference to variable.");
    MakeArray(0x00401635,2);
    MakeComm(0x00401635,"Param1");
    ExtLinA(0x00401634,1," ");
    ExtLinA(0x00401634,2,"Procedure Offset L00000000: ");
    ExtLinB(0x00401634,0,"Description:");
    ExtLinB(0x00401634,1,"'Load reference to variable.");
    ExtLinB(0x00401634,2,"'Parameter 1 = 2 bytes.");
    ExtLinB(0x00401634,3,"'Parameter 1 is offset into memory.");
    ExtLinB(0x00401634,4,"'Offset = &h8.");
    ExtLinB(0x00401634,5,"'Data at offset is reference to variable.");
    ExtLinB(0x00401634,6,"'Address of offset is pushed onto stack.");
    ExtLinB(0x00401634,7,"'Stack operations: Push x1.");
    MakeName(0x00401637,"___401637:LitI2_Byte");
    MakeComm(0x00401637,"Define literal Integer.");
    MakeArray(0x00401638,1);
    MakeComm(0x00401638,"Param1");
    ExtLinA(0x00401637,0," ");
    ExtLinA(0x00401637,1,"Procedure Offset L00000003: ");
    ExtLinB(0x00401637,0,"Description:");
    ExtLinB(0x00401637,1,"'Define literal Integer.");
    ExtLinB(0x00401637,2,"'Parameter 1 = 1 byte.");
    ExtLinB(0x00401637,3,"'Parameter 1 is 1-Byte Byte value.");
    ExtLinB(0x00401637,4,"'Byte value = 5.");
    ExtLinB(0x00401637,5,"'Byte value is pushed onto stack.");
    ExtLinB(0x00401637,6,"'Stack operations: Push x1.");
    MakeName(0x00401639,"___401639:FStI2");
    MakeComm(0x00401639,"Store 2-Byte Integer value into local variable.");
    MakeArray(0x0040163A,2);
    MakeComm(0x0040163A,"Param1");
    ExtLinA(0x00401639,0," ");
    ExtLinA(0x00401639,1,"Procedure Offset L00000005: ");
    ExtLinB(0x00401639,0,"Description:");
    ExtLinB(0x00401639,1,"'Store 2-Byte Integer value into local variable.");
    ExtLinB(0x00401639,2,"'Parameter 1 = 2 bytes.");
    ExtLinB(0x00401639,3,"'Parameter 1 is offset into memory.");
    ExtLinB(0x00401639,4,"'Offset = &hFFF8.");
    ExtLinB(0x00401639,5,"'2-Byte Integer value to be stored is popped off stack.");
    ExtLinB(0x00401639,6,"'2-Byte Integer value is stored into memory at offset location.");
    ExtLinB(0x00401639,7,"'Stack operations: Pop x1.");
    MakeName(0x0040163C,"___40163C:LitStr");
    MakeComm(0x0040163C,"Define literal String.");
    MakeArray(0x0040163D,2);
    MakeComm(0x0040163D,"Param1");
    ExtLinA(0x0040163C,0," ");
    ExtLinA(0x0040163C,1,"Procedure Offset L00000008: ");
    ExtLinB(0x0040163C,0,"Description:");
    ExtLinB(0x0040163C,1,"'==>INVALID CODE FLOW<==");
    ExtLinB(0x0040163C,2,"'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==");
    ExtLinB(0x0040163C,3,"'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==");
    ExtLinB(0x0040163C,4,"'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==");
    MakeName(0x0040163F,"___40163F:FFreeVar");
    MakeComm(0x0040163F,"Free memory used by multiple Variants.");
    MakeArray(0x00401640,2);
    MakeComm(0x00401640,"Parameter byte count");
    MakeArray(0x00401642,2);
    MakeComm(0x00401642,"Param1");
    MakeArray(0x00401644,2);
    MakeComm(0x00401644,"Param2");
    ExtLinA(0x0040163F,0," ");
    ExtLinA(0x0040163F,1,"Procedure Offset L00000011: ");
    ExtLinB(0x0040163F,0,"Description:");
    ExtLinB(0x0040163F,1,"'Free memory used by multiple Variants.");
    ExtLinB(0x0040163F,2,"'Parameter list represents 2 variants.");
    ExtLinB(0x0040163F,3,"'Parameter list represents offsets into memory.");
    ExtLinB(0x0040163F,4,"'Variant offsets are represented by 2-byte pairs.");
    ExtLinB(0x0040163F,5,"'Data at offset locations represents pointers to VariantDescriptors of Variants to be freed.");
    ExtLinB(0x0040163F,6,"'Variants at these offsets will be freed from memory.");
    ExtLinB(0x0040163F,7,"'Variants are freed by storing zeros into offset locations.");
    ExtLinB(0x0040163F,8,"'Stack operations: None.");
    MakeName(0x00401646,"___401646:InvalidExcode");
    MakeComm(0x00401646,"Unused/Unassigned opcode.");
    ExtLinA(0x00401646,0," ");
    ExtLinA(0x00401646,1,"Procedure Offset L00000018: ");
    ExtLinB(0x00401646,0,"Description:");
    ExtLinB(0x00401646,1,"'Unused/Unassigned opcode.");
    ExtLinB(0x00401646,2,"'This opcode is unused.");
    ExtLinB(0x00401646,3,"'This opcode should never occur in normal operation.");
    ExtLinB(0x00401646,4,"'This opcode will generate an <Error 51 Internal Error> error message dialog box.");
    ExtLinB(0x00401646,5,"'Program operation will terminate.");
    MakeName(0x00401647,"___401647:EndProc");
    MakeComm(0x00401647,"Ends procedure.");
    ExtLinA(0x00401647,0," ");
    ExtLinA(0x00401647,1,"Procedure Offset L00000019: ");
    ExtLinB(0x00401647,0,"Description:");
    ExtLinB(0x00401647,1,"'Ends procedure.");
    ExtLinB(0x00401647,2,"'Return value is pushed onto caller's stack.");
    ExtLinB(0x00401647,3,"'Stack push occurs immediately before caller's next opcode is executed.");
    ExtLinB(0x00401647,4,"'Stack operations: Push x1 (caller stack).");
    ExtLinA(0x00401647,0,"---End modCode:Main---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x00401669,0,"---Begin modCode::Proc_h401669---");
    Message("Found modCode::Proc_h401669 at 0x401669\n");
    for (MemAddress = 0x401669; MemAddress <= 0x401680; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x401669; MemAddress <= 0x401680; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeArray(0x00401669,2);
    MakeName(0x00401669,"___401669:ImpVar");
    MakeComm(0x00401669,"Perform <Implication> operation on two Variants.");
    MakeArray(0x0040166B,2);
    MakeComm(0x0040166B,"Param1");
    ExtLinA(0x00401669,1," ");
    ExtLinA(0x00401669,2,"Procedure Offset L00000000: ");
    ExtLinB(0x00401669,0,"Description:");
    ExtLinB(0x00401669,1,"'Perform <Implication> operation on two Variants.");
    ExtLinB(0x00401669,2,"'Parameter 1 = 2 bytes.");
    ExtLinB(0x00401669,3,"'Parameter 1 is offset into memory.");
    ExtLinB(0x00401669,4,"'Offset = &h201.");
    ExtLinB(0x00401669,5,"'Address of first VariantDescriptor is popped off stack.");
    ExtLinB(0x00401669,6,"'Address of second VariantDescriptor is popped off stack.");
    ExtLinB(0x00401669,7,"'<Implication> operation is performed.");
    ExtLinB(0x00401669,8,"'VariantDescriptor flag of result of operation is stored at offset.");
    ExtLinB(0x00401669,9,"'VariantDescriptor value of result of operation is stored at offset + 8.");
    ExtLinB(0x00401669,10,"'Address of offset is pushed onto stack.");
    ExtLinB(0x00401669,11,"'Stack operations: Pop x2, Push x1.");
    MakeArray(0x0040166D,2);
    MakeName(0x0040166D,"___40166D:LargeBos");
    MakeComm(0x0040166D,"(Performs no eventfull operation)");
    MakeArray(0x0040166F,1);
    MakeComm(0x0040166F,"Param1");
    ExtLinA(0x0040166D,0," ");
    ExtLinA(0x0040166D,1,"Procedure Offset L00000004: ");
    ExtLinB(0x0040166D,0,"Description:");
    ExtLinB(0x0040166D,1,"'(Performs no eventfull operation)");
    ExtLinB(0x0040166D,2,"'Parameter 1 = 1 byte.");
    ExtLinB(0x0040166D,3,"'Parameter 1 is unused.");
    ExtLinB(0x0040166D,4,"'Parameter 1 = &h3.");
    ExtLinB(0x0040166D,5,"'Current value of Instruction Pointer is saved.");
    ExtLinB(0x0040166D,6,"'The next opcode is retrieved.");
    ExtLinB(0x0040166D,7,"'Program flow continues normally.");
    ExtLinB(0x0040166D,8,"'Stack operations: None.");
    MakeArray(0x00401670,2);
    MakeName(0x00401670,"___401670:InvalidExcode");
    MakeComm(0x00401670,"(unknown)");
    ExtLinA(0x00401670,0," ");
    ExtLinA(0x00401670,1,"Procedure Offset L00000007: ");
    ExtLinB(0x00401670,0,"Description:");
    ExtLinB(0x00401670,1,"'Unused/Unassigned opcode.");
    ExtLinB(0x00401670,2,"'This opcode is unused.");
    ExtLinB(0x00401670,3,"'This opcode should never occur in normal operation.");
    ExtLinB(0x00401670,4,"'This opcode will generate an <Error 51 Internal Error> error message dialog box.");
    ExtLinB(0x00401670,5,"'Program operation will terminate.");
    MakeArray(0x00401672,2);
    MakeName(0x00401672,"___401672:OnGosub");
    MakeComm(0x00401672,"Branch to subroutine selected by index.");
    MakeArray(0x00401674,2);
    MakeComm(0x00401674,"Parameter byte count");
    MakeArray(0x00401676,2);
    MakeComm(0x00401676,"Param1");
    MakeArray(0x00401678,2);
    MakeComm(0x00401678,"Param2");
    ExtLinA(0x00401672,0," ");
    ExtLinA(0x00401672,1,"Procedure Offset L00000009: ");
    ExtLinB(0x00401672,0,"Description:");
    ExtLinB(0x00401672,1,"'Branch to subroutine selected by index.");
    ExtLinB(0x00401672,2,"'Parameter list represents offsets to target lines.");
    ExtLinB(0x00401672,3,"'Line offsets are represented by 2-byte pairs.");
    ExtLinB(0x00401672,4,"'Parameter list represents 2 line offsets.");
    ExtLinB(0x00401672,5,"'Desired offset number is popped off stack.");
    ExtLinB(0x00401672,6,"'Code flow continues at target line represented by offset value.");
    ExtLinB(0x00401672,7,"'Stack operations: Pop x1");
    MakeArray(0x0040167A,2);
    MakeName(0x0040167A,"___40167A:ExitProcCbHresult");
    MakeComm(0x0040167A,"Exit procedure, store and return Callback result.");
    MakeArray(0x0040167C,2);
    MakeComm(0x0040167C,"Param1");
    MakeArray(0x0040167E,2);
    MakeComm(0x0040167E,"Param2");
    ExtLinA(0x0040167A,0," ");
    ExtLinA(0x0040167A,1,"Procedure Offset L00000017: ");
    ExtLinB(0x0040167A,0,"Description:");
    ExtLinB(0x0040167A,1,"'Exit procedure, store and return Callback result.");
    ExtLinB(0x0040167A,2,"'Parameter 1 = 2 bytes.");
    ExtLinB(0x0040167A,3,"'Parameter 2 = 2 bytes.");
    ExtLinB(0x0040167A,4,"'Parameter 1 is offset into memory.");
    ExtLinB(0x0040167A,5,"'Parameter 2 is byte count of number of bytes in procedure return value.");
    ExtLinB(0x0040167A,6,"'Offset = &h8.");
    ExtLinB(0x0040167A,7,"'Byte count = &h4.");
    ExtLinB(0x0040167A,8,"'Procedure is exited with CallBack value.");
    ExtLinB(0x0040167A,9,"'Callback value is function result.");
    ExtLinB(0x0040167A,10,"'Callback value is found in memory at offset location.");
    ExtLinB(0x0040167A,11,"'Callback value is copied into caller's memory space.");
    ExtLinB(0x0040167A,12,"'Copy operation occurs immediately before caller's next opcode is executed.");
    ExtLinA(0x0040167A,0,"---End modCode:Proc_h401669---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x004016A0,0,"---Begin modCode::Proc_h4016A0---");
    Message("Found modCode::Proc_h4016A0 at 0x4016A0\n");
    for (MemAddress = 0x4016A0; MemAddress <= 0x4016A4; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x4016A0; MemAddress <= 0x4016A4; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x004016A0,"___4016A0:LitI2_Byte");
    MakeComm(0x004016A0,"Define literal Integer.");
    MakeArray(0x004016A1,1);
    MakeComm(0x004016A1,"Param1");
    ExtLinA(0x004016A0,1," ");
    ExtLinA(0x004016A0,2,"Procedure Offset L00000000: ");
    ExtLinB(0x004016A0,0,"Description:");
    ExtLinB(0x004016A0,1,"'Define literal Integer.");
    ExtLinB(0x004016A0,2,"'Parameter 1 = 1 byte.");
    ExtLinB(0x004016A0,3,"'Parameter 1 is 1-Byte Byte value.");
    ExtLinB(0x004016A0,4,"'Byte value = 1.");
    ExtLinB(0x004016A0,5,"'Byte value is pushed onto stack.");
    ExtLinB(0x004016A0,6,"'Stack operations: Push x1.");
    MakeName(0x004016A2,"___4016A2:FLdRfVar");
    MakeComm(0x004016A2,"Load reference to variable.");
    ExtLinA(0x004016A2,0," ");
    ExtLinA(0x004016A2,1,"Procedure Offset L00000002: ");
    ExtLinB(0x004016A2,0,"Description:");
    ExtLinB(0x004016A2,1,"'==>INVALID CODE FLOW<==");
    ExtLinB(0x004016A2,2,"'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==");
    ExtLinB(0x004016A2,3,"'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==");
    ExtLinB(0x004016A2,4,"'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==");
    ExtLinA(0x004016A2,0,"---End modCode:Proc_h4016A0---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x004016C5,0,"---Begin modCode::Proc_h4016C5---");
    Message("Found modCode::Proc_h4016C5 at 0x4016C5\n");
    for (MemAddress = 0x4016C5; MemAddress <= 0x4016C8; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x4016C5; MemAddress <= 0x4016C8; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x004016C5,"___4016C5:LitI2_Byte");
    MakeComm(0x004016C5,"Define literal Integer.");
    MakeArray(0x004016C6,1);
    MakeComm(0x004016C6,"Param1");
    ExtLinA(0x004016C5,1," ");
    ExtLinA(0x004016C5,2,"Procedure Offset L00000000: ");
    ExtLinB(0x004016C5,0,"Description:");
    ExtLinB(0x004016C5,1,"'Define literal Integer.");
    ExtLinB(0x004016C5,2,"'Parameter 1 = 1 byte.");
    ExtLinB(0x004016C5,3,"'Parameter 1 is 1-Byte Byte value.");
    ExtLinB(0x004016C5,4,"'Byte value = 1.");
    ExtLinB(0x004016C5,5,"'Byte value is pushed onto stack.");
    ExtLinB(0x004016C5,6,"'Stack operations: Push x1.");
    MakeArray(0x004016C7,1);
    ExtLinA(0x004016C7,0," ");
    ExtLinA(0x004016C7,1,"Procedure Offset L00000002: ");
    ExtLinB(0x004016C7,0,"Description:");
    ExtLinB(0x004016C7,1,"'==>INVALID CODE FLOW<==");
    ExtLinB(0x004016C7,2,"'==>ANALYSIS OF THIS OPCODE CANNOT CONTINUE<==");
    ExtLinB(0x004016C7,3,"'==>THIS MAY BE CAUSED BY AN INCOMPLETE OR UNUSED CODE PROCEDURE<==");
    ExtLinB(0x004016C7,4,"'==>THIS ENTIRE CODE PROCEDURE SHOULD BE SUSPECT FOR NON-OPERATION IN THE TARGET PROGRAM<==");
    ExtLinA(0x004016C7,0,"---End modCode:Proc_h4016C5---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x004016E9,0,"---Begin clsCounter::Increment---");
    Message("Found clsCounter::Increment at 0x4016E9\n");
    for (MemAddress = 0x4016E9; MemAddress <= 0x4016F4; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x4016E9; MemAddress <= 0x4016F4; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeName(0x004016E9,"___4016E9:LitI2_Byte");
    MakeComm(0x004016E9,"Define literal Integer.");
    MakeArray(0x004016EA,1);
    MakeComm(0x004016EA,"Param1");
    ExtLinA(0x004016E9,1," ");
    ExtLinA(0x004016E9,2,"Procedure Offset L00000000: ");
    ExtLinB(0x004016E9,0,"Description:");
    ExtLinB(0x004016E9,1,"'Define literal Integer.");
    ExtLinB(0x004016E9,2,"'Parameter 1 = 1 byte.");
    ExtLinB(0x004016E9,3,"'Parameter 1 is 1-Byte Byte value.");
    ExtLinB(0x004016E9,4,"'Byte value = 0.");
    ExtLinB(0x004016E9,5,"'Byte value is pushed onto stack.");
    ExtLinB(0x004016E9,6,"'Stack operations: Push x1.");
    MakeName(0x004016EB,"___4016EB:FStI2");
    MakeComm(0x004016EB,"Store 2-Byte Integer value into local variable.");
    MakeArray(0x004016EC,2);
    MakeComm(0x004016EC,"Param1");
    ExtLinA(0x004016EB,0," ");
    ExtLinA(0x004016EB,1,"Procedure Offset L00000002: ");
    ExtLinB(0x004016EB,0,"Description:");
    ExtLinB(0x004016EB,1,"'Store 2-Byte Integer value into local variable.");
    ExtLinB(0x004016EB,2,"'Parameter 1 = 2 bytes.");
    ExtLinB(0x004016EB,3,"'Parameter 1 is offset into memory.");
    ExtLinB(0x004016EB,4,"'Offset = &hFFF8.");
    ExtLinB(0x004016EB,5,"'2-Byte Integer value to be stored is popped off stack.");
    ExtLinB(0x004016EB,6,"'2-Byte Integer value is stored into memory at offset location.");
    ExtLinB(0x004016EB,7,"'Stack operations: Pop x1.");
    MakeName(0x004016EE,"___4016EE:LitI2_Byte");
    MakeComm(0x004016EE,"Define literal Integer.");
    MakeArray(0x004016EF,1);
    MakeComm(0x004016EF,"Param1");
    ExtLinA(0x004016EE,0," ");
    ExtLinA(0x004016EE,1,"Procedure Offset L00000005: ");
    ExtLinB(0x004016EE,0,"Description:");
    ExtLinB(0x004016EE,1,"'Define literal Integer.");
    ExtLinB(0x004016EE,2,"'Parameter 1 = 1 byte.");
    ExtLinB(0x004016EE,3,"'Parameter 1 is 1-Byte Byte value.");
    ExtLinB(0x004016EE,4,"'Byte value = 1.");
    ExtLinB(0x004016EE,5,"'Byte value is pushed onto stack.");
    ExtLinB(0x004016EE,6,"'Stack operations: Push x1.");
    MakeName(0x004016F0,"___4016F0:FStI2");
    MakeComm(0x004016F0,"Store 2-Byte Integer value into local variable.");
    MakeArray(0x004016F1,2);
    MakeComm(0x004016F1,"Param1");
    ExtLinA(0x004016F0,0," ");
    ExtLinA(0x004016F0,1,"Procedure Offset L00000007: ");
    ExtLinB(0x004016F0,0,"Description:");
    ExtLinB(0x004016F0,1,"'Store 2-Byte Integer value into local variable.");
    ExtLinB(0x004016F0,2,"'Parameter 1 = 2 bytes.");
    ExtLinB(0x004016F0,3,"'Parameter 1 is offset into memory.");
    ExtLinB(0x004016F0,4,"'Offset = &hFFF8.");
    ExtLinB(0x004016F0,5,"'2-Byte Integer value to be stored is popped off stack.");
    ExtLinB(0x004016F0,6,"'2-Byte Integer value is stored into memory at offset location.");
    ExtLinB(0x004016F0,7,"'Stack operations: Pop x1.");
    MakeName(0x004016F3,"___4016F3:EndProc");
    MakeComm(0x004016F3,"Ends procedure.");
    ExtLinA(0x004016F3,0," ");
    ExtLinA(0x004016F3,1,"Procedure Offset L00000010: ");
    ExtLinB(0x004016F3,0,"Description:");
    ExtLinB(0x004016F3,1,"'Ends procedure.");
    ExtLinB(0x004016F3,2,"'Return value is pushed onto caller's stack.");
    ExtLinB(0x004016F3,3,"'Stack push occurs immediately before caller's next opcode is executed.");
    ExtLinB(0x004016F3,4,"'Stack operations: Push x1 (caller stack).");
    ExtLinA(0x004016F3,0,"---End clsCounter:Increment---");
    ////////////////////////////////////////////////// 
 
    ////////////////////////////////////////////////// 
    ExtLinA(0x00401715,0,"---Begin clsCounter::Proc_h401715---");
    Message("Found clsCounter::Proc_h401715 at 0x401715\n");
    for (MemAddress = 0x401715; MemAddress <= 0x40171C; MemAddress++)
    {
        MakeUnkn(MemAddress,0);
    }
    for (MemAddress = 0x401715; MemAddress <= 0x40171C; MemAddress++)
    {
        MakeByte(MemAddress);
    }
    MakeArray(0x00401715,2);
    MakeName(0x00401715,"___401715:FFreeVar");
    MakeComm(0x00401715,"Free memory used by multiple Variants");
    MakeArray(0x00401717,2);
    MakeComm(0x00401717,"Parameter byte count");
    MakeArray(0x00401719,2);
    MakeComm(0x00401719,"Param1");
    ExtLinA(0x00401715,1," ");
    ExtLinA(0x00401715,2,"Procedure Offset L00000000: ");
    ExtLinB(0x00401715,0,"Description:");
    ExtLinB(0x00401715,1,"'Free memory used by multiple Variants");
    ExtLinB(0x00401715,2,"'Parameter list represents 1 variants.");
    ExtLinB(0x00401715,3,"'Parameter list represents offsets into memory.");
    ExtLinB(0x00401715,4,"'Variant offsets are represented by 2-byte pairs.");
    ExtLinB(0x00401715,5,"'Data at offset locations represents pointers to VariantDescriptors of Variants to be freed.");
    ExtLinB(0x00401715,6,"'Variants at these offsets will be freed from memory.");
    ExtLinB(0x00401715,7,"'Variants are freed by storing zeros into offset locations.");
    ExtLinB(0x00401715,8,"'Stack operations: None.");
    MakeName(0x0040171B,"___40171B:EndProc");
    MakeComm(0x0040171B,"Ends procedure.");
    ExtLinA(0x0040171B,0," ");
    ExtLinA(0x0040171B,1,"Procedure Offset L00000006: ");
    ExtLinB(0x0040171B,0,"Description:");
    ExtLinB(0x0040171B,1,"'Ends procedure.");
    ExtLinB(0x0040171B,2,"'Return value is pushed onto caller's stack.");
    ExtLinB(0x0040171B,3,"'Stack push occurs immediately before caller's next opcode is executed.");
    ExtLinB(0x0040171B,4,"'Stack operations: Push x1 (caller stack).");
    ExtLinA(0x0040171B,0,"---End clsCounter:Proc_h401715---");
    ////////////////////////////////////////////////// 
 
    Message("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
    Warning("The REDERE6(tm) script has finished executing.  Note that large programs may require additional autoanalysis at this time.\n");
}
