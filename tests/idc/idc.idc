/*
 * The disassembler's script functions that REDERE6's scripts call, declared as C prototypes, so
 * that a C compiler can check a written script's syntax: each string literal closed, each call
 * given its arguments, each brace matched. A script reads this file through its own
 * "#include <idc.idc>" line. The script language's "static main(void)" and "auto Name;" are C89
 * with implicit int, which -std=gnu89 reads as they stand.
 */

/* Output window: the format is read as printf reads it, and the compiler checks it so */
void Message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char *format, ...) __attribute__((format(printf, 1, 2)));
long Wait(void);

/* Listing layout */
void Indent(long width);
void ExtLinA(long address, long number, const char *line);
void ExtLinB(long address, long number, const char *line);

/* Names and comments */
long MakeName(long address, const char *name);
void MakeComm(long address, const char *comment);

/* Data items */
long MakeUnkn(long address, long flags);
long MakeByte(long address);
long MakeWord(long address);
long MakeDword(long address);
long MakeArray(long address, long count);
long MakeStr(long address, long end);
