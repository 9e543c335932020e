/*
 * Checks SplitImageName, which splits an exported picture's file name into form, owner and
 * property at the first underline and the first bracket.
 */
#include <gtest/gtest.h>

#include "shell/gui/ImageNameParts.h"

namespace {

struct NameCase {
    const char* FileName;
    const char* Form;
    const char* Owner;
    const char* Property;
};

TEST(ImageNameParts, SplitAtTheFirstUnderlineAndTheFirstBracket) {
    // The second case keeps later underlines in the owner; the last three fix the results for a
    // name with no underline, with no bracket, and with nothing before the extension.
    const NameCase cases[] = {
        {"Form1_Picture1[PICTURE(2)].bmp", "Form1", "Picture1", "PICTURE(2)"},
        {"frm_Main_Picture1[PICTURE(-1)].ico", "frm", "Main_Picture1", "PICTURE(-1)"},
        {"Form1_Label1[MOUSEICON_ID(0)].cur", "Form1", "Label1", "MOUSEICON_ID(0)"},
        {"NoUnderline[ICON(-1)].ico", "NoUnderline[ICON(-1)", "", "ICON(-1)"},
        {"Form1_NoBracket.bmp", "Form1", "NoBracke", ""},
        {".bmp", "", "", ""},
    };
    for (const NameCase& c : cases) {
        const redere6::ImageNameParts parts = redere6::SplitImageName(c.FileName);
        EXPECT_EQ(parts.Form, c.Form) << c.FileName;
        EXPECT_EQ(parts.Owner, c.Owner) << c.FileName;
        EXPECT_EQ(parts.Property, c.Property) << c.FileName;
    }
}

}  // namespace
