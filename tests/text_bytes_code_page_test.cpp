// The code page a target's own text bytes name, through ICU's charset detection: another script's
// page only for texts long and plain enough to tell; Latin and hostile bytes decide nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/CharsetDetector.h"
#include "platform/CodePage.h"
#include "platform/TextBytesCodePage.h"

using namespace redere6;

namespace {

struct TextsCase {
    const char* Name;
    std::u16string Texts;  // captions one a line, as a form holds them
    int Written;           // the code page the bytes are in
    int Chosen;            // what the bytes decide, 0 for nothing
};

// Menu and dialog captions as programs of each language carry them.
const TextsCase kTexts[] = {
    {"Russian", u"Файл\nПравка\nВид\nСправка\nО программе\nВыход\nОткрыть...\nСохранить как\nИмя пользователя:", 1251,
     1251},
    {"RussianSettings", u"Настройки\nПодключение к базе данных\nСервер\nПорт", 1251, 1251},
    {"Greek", u"Κωδικός Εκχώρησης\nΑρχείο\nΕπεξεργασία\nΈξοδος\nΒοήθεια\nΌνομα χρήστη\nΚωδικός", 1253, 1253},
    {"Arabic", u"كلمة المرور\nاسم المستخدم\nخروج\nملف\nتحرير\nمساعدة\nحفظ", 1256, 1256},
    {"Hebrew", u"קובץ\nעריכה\nיציאה\nעזרה\nשם משתמש\nסיסמה\nשמור בשם", 1255, 1255},
    {"SimplifiedChinese", u"文件\n编辑\n退出\n帮助\n关于本程序\n用户名\n密码\n保存", 936, 936},
    {"TraditionalChinese", u"檔案\n編輯\n結束\n說明\n關於本程式\n使用者名稱\n密碼\n儲存", 950, 950},
    {"Japanese", u"ファイル\n編集\n終了\nヘルプ\nバージョン情報\nユーザー名\nパスワード\n保存", 932, 932},
    {"Korean", u"파일\n편집\n종료\n도움말\n프로그램 정보\n사용자 이름\n비밀번호\n저장", 949, 949},
    // Latin answers keep 1252, whichever Latin page the detector names.
    {"German",
     u"Größe ändern\nÜbersicht öffnen\nSchließen\nBenutzeroberfläche\nEinträge löschen\nBestätigung\nÜberprüfung\n"
     u"Währung\nSchlüssel für Änderungen\nGrößere Schrift",
     1252, 0},
    {"Spanish",
     u"Configuración\nAyuda\nSalir del programa\nAtención\nContraseña\nArchivo\nEdición\nCancelación\nDirección\n"
     u"Teléfono\nAñadir\nNúmero de versión\nInformación\nPágina\nDiseño\nCódigo\nAñadir línea",
     1252, 0},
    {"French",
     u"Fichier\nÉdition\nQuitter\nÀ propos\nMot de passe\nEnregistrer sous\nAperçu\nFenêtre\nRéglages\n"
     u"Préférences\nSécurité\nTéléchargement\nNuméro de série\nDernière mise à jour\nPrécédent",
     1252, 0},
    {"Turkish",
     u"Dosya\nDüzenle\nÇıkış\nYardım\nKullanıcı adı\nŞifre\nKaydet\nGörünüm\nÖzellikler\nDeğiştir\nGüncelleştir\n"
     u"İptal",
     1254, 0},
    {"Czech",
     u"Soubor\nÚpravy\nKonec\nNápověda\nUživatelské jméno\nHeslo\nUložit jako\nZobrazit\nNastavení\nPřihlášení\n"
     u"Soubor nebyl nalezen\nOvěření\nPřidat záznam\nZměnit údaje",
     1250, 0},
    {"Polish",
     u"Plik\nEdycja\nZakończ\nPomoc\nNazwa użytkownika\nHasło\nZapisz jako\nUstawienia\nPołączenie z bazą danych\n"
     u"Wyjście\nŹródło\nUżytkownicy\nŁączenie\nPrzeglądaj\nUsuń\nŹródła błędów",
     1250, 0},
    // Too short to tell: four Russian letters look Hebrew to the detector.
    {"OneRussianWord", u"Файл", 1251, 0},
    {"OneArabicWord", u"ملف", 1256, 0},
    {"AFewGreekLetters", u"Αρχείο\nΈξοδος", 1253, 0},
    // Taken for Hebrew by the detector, yet no Hebrew letters when read so; it never names Thai.
    {"ThaiTakenForHebrew", u"ไฟล์\nแก้ไข\nออก\nบันทึก", 874, 0},
    {"KoreanTakenForHebrew", u"파일\n편집\n종료\n저장", 949, 0},
};

TEST(TextBytesCodePage, LongTextsOfAnotherScriptNameItsPageAndLatinOrShortOnesNothing) {
    for (const TextsCase& c : kTexts)
        EXPECT_EQ(CodePageOfTextBytes(ToCodePage(c.Texts, c.Written)).CodePage, c.Chosen) << c.Name;
}

TEST(TextBytesCodePage, BytesThatAreNoTextDecideNothing) {
    std::string everyByte;
    for (int repeat = 0; repeat < 8; ++repeat)
        for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    std::string scrambled;
    unsigned state = 12345;
    for (int i = 0; i < 4000; ++i) {
        state = state * 1103515245u + 12345u;
        scrambled.push_back(static_cast<char>(state >> 16));
    }
    const std::string cases[] = {
        "",
        std::string(200, '\xFF'),
        std::string(200, '\x80'),
        everyByte,
        scrambled,
        std::string(100, '\xA9'),  // signs, no letters
        "\xEF\xBB\xBF\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB \xD0\x9F\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBA\xD0\xB0",  // UTF-8
        std::string(5000, 'a') + "\xD4\xE0\xE9\xEB",  // one Russian word in ASCII
    };
    for (const std::string& bytes : cases) EXPECT_EQ(CodePageOfTextBytes(bytes).CodePage, 0) << bytes.size();
}

TEST(TextBytesCodePage, EachCharsetNamesItsWindowsPage) {
    const std::pair<const char*, int> cases[] = {
        {"windows-1251", 1251}, {"ISO-8859-5", 1251},   {"KOI8-R", 1251},     {"ISO-8859-7", 1253},
        {"windows-1253", 1253}, {"ISO-8859-8-I", 1255}, {"ISO-8859-8", 1255}, {"ISO-8859-6", 1256},
        {"windows-1256", 1256}, {"Shift_JIS", 932},     {"GB18030", 936},     {"EUC-KR", 949},
        {"Big5", 950},          {"ISO-8859-1", 1252},   {"ISO-8859-2", 1252}, {"ISO-8859-9", 1252},
        {"windows-1250", 1252}, {"windows-1254", 1252}, {"UTF-8", 0},         {"UTF-16LE", 0},
        {"ISO-2022-JP", 0},     {"EUC-JP", 0},          {"IBM420_ltr", 0},    {"", 0},
    };
    for (const auto& [charset, codePage] : cases) EXPECT_EQ(WindowsCodePageOfCharset(charset), codePage) << charset;
}

TEST(TextBytesCodePage, TheDetectorNamesTheMostConfidentFirst) {
    const std::vector<CharsetGuess> guesses = DetectCharsets(ToCodePage(kTexts[0].Texts, 1251));
    ASSERT_FALSE(guesses.empty());
    EXPECT_EQ(guesses.front().Name, "windows-1251");
    for (std::size_t i = 1; i < guesses.size(); ++i) EXPECT_LE(guesses[i].Confidence, guesses[i - 1].Confidence);
    EXPECT_TRUE(DetectCharsets("").empty());
}

}  // namespace
