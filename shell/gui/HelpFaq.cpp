/*
 * Builds a fixed question-and-answer text as one string, every line ended by CR LF. A local writer
 * appends entries in call order: each entry is a question line followed by its answer lines, with
 * an empty line before every entry but the first. List items inside answers are indented by eight
 * spaces through Item. The first question carries a version number assembled from the three
 * numbers of platform/Version.h.
 */
#include "shell/gui/HelpFaq.h"

#include <initializer_list>

#include "platform/Version.h"

namespace redere6 {

namespace {

// An item of a list inside an answer stands on its own line after eight blanks.
std::string Item(const char* text) { return std::string(8, ' ') + text; }

// Accumulates the text; only Entry adds to it from outside, so the blank-line separation and the
// CR LF endings hold for the whole result.
class FaqWriter {
public:
    void Entry(const std::string& question, std::initializer_list<std::string> answer) {
        // A blank line separates entries, and the empty check skips it before the first, so the
        // text starts with a question: two entries of one answer line each give Q1, A1, an empty
        // line, Q2 and A2, each followed by CR LF.
        if (!text_.empty()) Line("");
        Line(question);
        // Answer elements are written as they are, one per line and with no wrapping, so the line
        // lengths are those of the literals.
        for (const std::string& line : answer) Line(line);
    }
    // Moves the text out rather than copying it; HelpFaqText calls it once, after the last entry.
    std::string Take() { return std::move(text_); }

private:
    // Every line, the last included, ends in CR LF, so the result ends with a line break.
    void Line(const std::string& line) { text_ += line + "\r\n"; }
    std::string text_;
};

// Each of the three numbers is written in decimal by std::to_string, without padding, and they are
// joined by dots.
std::string VersionNumbers() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

}  // namespace

// The entries come out in the order of these calls; each question carries its own number inside
// the literal, and the writer adds none.
std::string HelpFaqText() {
    FaqWriter faq;
    // The version is built at run time, so this question is a std::string concatenation; the
    // answer literals become std::string through the initializer list.
    faq.Entry("1) What does KORU(Version " + VersionNumbers() + ") do?",
              {"KORU analyses a program compiled by Visual Basic 6 and extracts the graphic information it holds:",
               "the images and, since forms and controls are graphic entities in VB6, their properties."});
    // Each Item is a separate list element, so every numbered point gets its own line, eight
    // spaces in, under the lead sentence.
    faq.Entry("2) What information does KORU extract?",
              {"KORU extracts:", Item("1. The graphic images of forms and controls."),
               Item("2. The properties of forms and controls."), Item("3. The project properties."),
               Item("4. The list of VB6 modules and their count."), Item("5. The name of the start-up module."),
               Item("6. Whether the start-up module is a form or a basic module."),
               Item("7. The externally used modules."), Item("8. The compile code type (native or pseudo code)."),
               Item("9. The data offsets of the properties (see the \"OPTIONS\" menu)."),
               Item("10. The active events of each control."),
               Item("11. The token data (P-code only) of events and procedures (see the \"OPTIONS\" menu).")});
    faq.Entry("3) What graphic image type does KORU support?",
              {"KORU can extract the following image types:", Item("1. BMP"), Item("2. DIB"), Item("3. EMF"),
               Item("4. ICO"), Item("5. CUR"), Item("6. GIF"), Item("7. WMF"), Item("8. JPG")});
    faq.Entry("4) Does KORU support external modules (OCX's)?",
              {"Yes, in one of two ways. When a QVK/DAT file set exists for the OCX, its properties and images",
               "are extracted. Otherwise only the name of the OCX is shown and the extraction goes on."});
    faq.Entry("5) What is an QVK/DAT file set?  Where does it come from?",
              {"A QVK/DAT file set is a separate library that lets KORU examine an external OCX. Without it the",
               "OCX is only acknowledged. Each OCX needs its own matching set. The sets reside in the \"LIBRARY\"",
               "subdirectory of the program's folder; they do not come with the program."});
    faq.Entry("6) What QVK/DAT file sets are available?",
              {"Each library is one \".QVK\" file and one \".DAT\" file. Libraries of earlier versions are not",
               "compatible. Libraries are distributed in separate packs."});
    // Plain lines and Item lines mix inside one answer: the sample file names are indented, the
    // sentences around them are not.
    faq.Entry("7) Where are the extracted files placed?  How are they named?",
              {"All extracted files are stored in the \"EXTRACT\" subdirectory of the program's folder. An image",
               "file is named after its parent form, an underline, its parent control, the control's property in",
               "brackets with the index in parentheses (-1 for no index) and the image type's extension, e.g.:",
               Item("FormMain_ControlMain[ImageMain(-1)].ico"), "and for a control array of two members:",
               Item("FormMain_ControlMain[ImageMain(0)].ico"), Item("FormMain_ControlMain[ImageMain(1)].ico"),
               "The textual data file lies in the same folder and is named after the program with the",
               "extension \".txt\"."});
    faq.Entry("8)How do I install KORU?",
              {"KORU needs no installation and uses no registry: copy its files into a folder. To remove it,",
               "delete the folder. The first run creates the subdirectories it needs."});
    faq.Entry("9)How do I use KORU?",
              {"Use File > Open to choose the program and the Extract button to start. At the end the Done window",
               "gives the details. The thumbnail with its scroll bar selects an image; a double-click shows it at",
               "full size, with scroll bars for a large picture, and a double-click returns to the text. The FORM,",
               "CONTROL and PROPERTY boxes next to the thumbnail give the image's file name."});
    faq.Entry("10)What does the message \"LIST OVERFLOW\" mean?",
              {"The Object Details box holds only about 30,000 entries. Near that limit it is cleared and the",
               "extraction goes on; the \"LIST OVERFLOW\" message marks that the earlier lines can no longer be",
               "scrolled to. The text file holds all data and the message. Object reference data written after a",
               "module's analysis may appear on an overflow page; cut and paste it to its place on the first page."});
    // The question is two adjacent literals, which the compiler joins into one string, so it is
    // written as a single line however long.
    faq.Entry(
        "11)Why are the SCALE/TOP/LEFT/etc values for a FORM or PICTUREBOX control not displayed, or not "
        "correct according to known values in the IDE?",
        {"Only the data held in the program can be shown. A PictureBox has no scale values stored; they can",
         "be derived from ScaleMode with Height, Left, Top and Width. Some forms store only part of the scale",
         "values. The stored Top and Left differ from the IDE's values by the form's border, caption and",
         "menu. The same is seen with the \"HScrollSmallChange\" and \"VScrollSmallChange\" properties of an",
         "ActiveX Document form."});
    // The escaped quotes stay in the text as quote marks around each abbreviation.
    faq.Entry(
        "12)What do \"SDI\", \"MDI\" , \"DBI\", \"PP\", \"UC\", \"LIB\" and \"AXD\" after the Module name and "
        "Form name mean?",
        {"Those abbreviations indicate the type of Form begin analyzed:", Item("1. SDI = Single Document Interface"),
         Item("2. MDI = Multiple Document Interface"), Item("3. DBI = Data Base Interface"),
         Item("4. PP = Property Page"), Item("5. UC = User Control"), Item("6. AXD = ActiveX Document Interface"),
         Item("7. LIB = External Library Forms or non-intrinsic OCX controls, including DESIGNER types")});
    // The numbered points inside this answer are plain lines, not Items, so they start at the
    // margin.
    faq.Entry("14)What deficiencies exist in KORU? Why do I get errors when I attempt to compile the recovered data?",
              {"Two limitations keep the rebuilt project from compiling at once:",
               "(1) For a library file (OCX, DLL) without a QVK/DAT set in the Library subdirectory the kind of its",
               "code blocks is unknown, and they are written as PROC. The IDE then reports an error, and the",
               "procedure type must be corrected by hand.",
               "(2) An OCX whose GUID is not numeric gets an internal number in the VBP file when the OCX file name",
               "is known, otherwise a question mark, which the IDE rejects until the right GUID is entered.",
               "KORU re-creates the program's code flow as comments inside each procedure. Once the errors are",
               "resolved the project compiles as empty code, and the text file helps to turn the comment lines into",
               "nearly usable code."});
    // The result is the writer's whole text, returned by move.
    return faq.Take();
}

}  // namespace redere6
