/*
 * Tests FromTargetText, which turns a target's bytes into a QString by a given code page. It is
 * checked first directly, on single bytes and short strings, then through the window. There the
 * WindowModel's CodePage decides how the comment box and the lists decode the stored bytes. The
 * window tests change the session's model, call Refresh and read the widgets back.
 */
#include "shell/gui/TargetText.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

// One conversion case: the bytes, the code page number and the UTF-16 text expected.
struct ByteCase {
    const char* Bytes;
    int CodePage;
    const char16_t* Expected;
};

TEST(TargetText, ConvertsTheBytesByTheTargetsCodePage) {
    const ByteCase cases[] = {
        {"A", 1252, u"A"},
        {"\x80", 1252, u"\u20AC"},
        {"\x85", 1252, u"\u2026"},
        {"\x8C", 1252, u"\u0152"},
        {"\x92", 1252, u"\u2019"},
        {"\x99", 1252, u"\u2122"},
        {"\x9F", 1252, u"\u0178"},
        {"\xA0", 1252, u"\u00A0"},
        {"\xE9", 1252, u"\u00E9"},
        {"\xFF", 1252, u"\u00FF"},
        // Unassigned in the code page: kept as their C1 code points.
        {"\x81", 1252, u"\u0081"},
        {"\x8D", 1252, u"\u008D"},
        {"\x8F", 1252, u"\u008F"},
        {"\x90", 1252, u"\u0090"},
        {"\x9D", 1252, u"\u009D"},
        // The same bytes in other code pages.
        {"\xE9", 1251, u"\u0439"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", 1251, u"Привет"},
        {"\xC4\xE3\xBA\xC3", 936, u"你好"},
        {"\x93\xFA\x96\x7B\x8C\xEA", 932, u"日本語"},
        {"\xC5\xEB\xEB\xDC\xE4\xE1", 1253, u"Ελλάδα"},
    };
    // On failure the message names the code page and the first byte in hex, which identifies the
    // case.
    for (const ByteCase& c : cases)
        EXPECT_EQ(redere6::FromTargetText(c.Bytes, c.CodePage), QString::fromUtf16(c.Expected))
            << c.CodePage << " " << std::hex << int(static_cast<unsigned char>(c.Bytes[0]));
    // The view's explicit length of 3 carries an embedded NUL that must survive. So conversion
    // goes by length and does not stop at the terminator.
    EXPECT_EQ(redere6::FromTargetText(std::string_view("a\0b", 3), 1252), QString(QChar(u'a')) + QChar(u'\0') + 'b');
}

using TargetTextInWindow = WindowTest;

TEST_F(TargetTextInWindow, IsShownAsPlainTextOfTheCodePage) {
    StartWindow();
    // The tags and the entity must come back unchanged, so the box shows plain text and does not
    // interpret markup.
    session->Window().Panel.Comments = "Caf\xE9 \x80 <b>bold</b> &amp;";
    window->Refresh();
    EXPECT_EQ(BoxText("txtComments"), QString::fromUtf8("Café € <b>bold</b> &amp;"));
}

TEST_F(TargetTextInWindow, EveryBoxAndListDecodesWithTheRunsCodePage) {
    StartWindow();
    redere6::WindowModel& w = session->Window();
    // The same bytes go into the comment box, the object list and the details, so all three must
    // decode by this one CodePage value.
    w.CodePage = 936;
    w.Panel.Comments = "\xC4\xE3\xBA\xC3";
    w.ObjectPool.Add("\xC4\xE3\xBA\xC3");
    w.ObjectDetails.Add("Sub \xC4\xE3\xBA\xC3");
    window->Refresh();
    EXPECT_EQ(BoxText("txtComments"), QString::fromUtf8("你好"));
    EXPECT_EQ(ListLines("lstObjectName").front(), QString::fromUtf8("你好"));
    EXPECT_EQ(ListLines("lstObjectDetails").back(), QString::fromUtf8("Sub 你好"));

    // The next run's code page decodes the same bytes anew.
    w.CodePage = 1251;
    // Refresh decodes the stored bytes again with the new CodePage; the bytes in the model are
    // untouched.
    window->Refresh();
    EXPECT_EQ(BoxText("txtComments"), QString::fromUtf8("ДгєГ"));
    EXPECT_EQ(ListLines("lstObjectName").front(), QString::fromUtf8("ДгєГ"));
}

}  // namespace
}  // namespace guitest
