// A target that names no code page of its own (ASCII version texts, an English language id) takes
// the one its forms' texts are written in, when a charset detector names another script's with
// confidence; the report says how the page was chosen, and the window decodes with it.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;
using testrun::Extract;
using testrun::ExtractionResult;

namespace {

bool HasLine(const std::string& file, const std::string& line) {
    return file.find("\r\n" + line + "\r\n") != std::string::npos;
}

// The sample target, English throughout, with the About form's caption and the main form's label
// in the bytes given.
TargetSpec WithFormTexts(const std::string& caption, const std::string& label) {
    TargetSpec spec = MakeSampleTargetSpec();
    spec.vbHeaderLcid = 0x409;
    spec.guiForms[1].caption = caption;
    spec.guiForms[0].stream->controls[0].properties[0] = prop::Text(1, label);
    return spec;
}

ExtractionResult ExtractGiven(const TargetSpec& spec, int codePage) {
    return Extract(BuildTarget(spec).bytes, "target.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) {
        session.Window().Options.CodePage = codePage;
    });
}

struct FormTextsCase {
    const char* Name;
    std::u16string Caption;
    std::u16string Label;
    int Written;  // the code page the texts are in
    int Given;    // the option's code page, 0 for none
    std::uint32_t Lcid;
    int CodePage;
    const char* ChosenBy;
};

const FormTextsCase kCases[] = {
    {"Cyrillic", u"Настройки подключения к базе данных", u"Имя пользователя и пароль для входа", 1251, 0, 0x409, 1251,
     "Text Bytes"},
    {"Greek", u"Κωδικός Εκχώρησης Αρχείο Επεξεργασία", u"Έξοδος Βοήθεια Όνομα χρήστη Κωδικός", 1253, 0, 0x409, 1253,
     "Text Bytes"},
    {"Arabic", u"كلمة المرور اسم المستخدم خروج", u"ملف تحرير مساعدة حفظ", 1256, 0, 0x409, 1256, "Text Bytes"},
    {"NeutralLanguageId", u"Настройки подключения к базе данных", u"Имя пользователя и пароль для входа", 1251, 0, 0,
     1251, "Text Bytes"},
    {"Western", u"Configuración de la conexión: Dirección, Página, Código, Región",
     u"Contraseña del usuario, Número de teléfono, Atención, Información, Añadir, Diseño, Búsqueda, Línea, Menú", 1252,
     0, 0x409, 1252, "Default"},
    {"TooShortToTell", u"Файл", u"Выход", 1251, 0, 0x409, 1252, "Default"},
    {"OptionBeforeTexts", u"Настройки подключения к базе данных", u"Имя пользователя и пароль для входа", 1251, 1253,
     0x409, 1253, "Option"},
    {"LanguageIdBeforeTexts", u"Настройки подключения к базе данных", u"Имя пользователя и пароль для входа", 1251, 0,
     0x408, 1253, "Language Id (VB Header)"},
};

class FormTextsCodePage : public ::testing::TestWithParam<FormTextsCase> {};

TEST_P(FormTextsCodePage, TheTargetsOwnTextsChooseItWhenNothingElseDoes) {
    const FormTextsCase& c = GetParam();
    const std::string caption = redere6::ToCodePage(c.Caption, c.Written);
    const std::string label = redere6::ToCodePage(c.Label, c.Written);
    TargetSpec spec = WithFormTexts(caption, label);
    spec.vbHeaderLcid = c.Lcid;
    const ExtractionResult result = ExtractGiven(spec, c.Given);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.CodePage, c.CodePage);
    const std::string& report = result.Files.at("target.txt");
    EXPECT_TRUE(HasLine(report, "Code Page: " + std::to_string(c.CodePage)));
    EXPECT_TRUE(HasLine(report, std::string("Code Page Chosen By: ") + c.ChosenBy));
    // Texts stored as bytes are written as they are, whatever the page.
    EXPECT_TRUE(HasLine(result.Files.at("frmAbout.frm"), "    Caption         =   \"" + caption + "\""));
    EXPECT_NE(result.Files.at("frmMain.frm").find("Caption         =  \"" + label + "\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(TargetCodePage, FormTextsCodePage, ::testing::ValuesIn(kCases),
                         [](const auto& instance) { return std::string(instance.param.Name); });

TEST(TargetCodePage, TheVersionTextsDecideBeforeTheFormTexts) {
    TargetSpec spec = WithFormTexts(redere6::ToCodePage(u"Κωδικός Εκχώρησης Αρχείο Επεξεργασία", 1253),
                                    redere6::ToCodePage(u"Έξοδος Βοήθεια Όνομα χρήστη Κωδικός", 1253));
    spec.version->companyName = "Ромашка";
    const ExtractionResult result = Extract(spec);
    ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
    EXPECT_EQ(result.Window.CodePage, 1251);
    EXPECT_TRUE(HasLine(result.Files.at("target.txt"), "Code Page Chosen By: Version Texts"));
}

TEST(TargetCodePage, FormBytesThatAreNoTextChooseNothing) {
    std::string scrambled;
    unsigned state = 7;
    for (int i = 0; i < 600; ++i) {
        state = state * 1103515245u + 12345u;
        scrambled.push_back(static_cast<char>((state >> 16) | 0x80));
    }
    for (const std::string& bytes : {std::string(300, '\xFF'), scrambled, std::string(40, '\xA9')}) {
        const ExtractionResult result = Extract(WithFormTexts(bytes, bytes));
        ASSERT_EQ(result.Status, 0) << result.Window.Error.Text;
        EXPECT_EQ(result.Window.CodePage, 1252);
        EXPECT_TRUE(HasLine(result.Files.at("target.txt"), "Code Page Chosen By: Default"));
    }
}

// The forms are read for their texts before the object table: a form whose data cannot be read
// still lets the others tell.
TEST(TargetCodePage, AFormCutShortLeavesTheOthersToTell) {
    TargetSpec spec =
        WithFormTexts(redere6::ToCodePage(u"Настройки подключения к базе данных и пароль", 1251), "plain");
    spec.guiForms[0].body = std::vector<uint8_t>{0x01, 0x0A, 0x00};
    const ExtractionResult result = Extract(spec);
    EXPECT_EQ(result.Window.CodePage, 1251);
}

}  // namespace
