// The protocol document of library programs names the very texts, files and keys the code uses,
// and its worked event-file example decodes with the keys the event-file reader uses.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "platform/ExchangeRoot.h"
#include "platform/LibraryFolderNotices.h"
#include "platform/LibraryPrograms.h"
#include "shell/model/WindowArguments.h"
#include "target/model/ErrorMessages.h"
#include "target/model/RunError.h"
#include "target/output/LibraryBounds.h"
#include "vocabulary/LibraryEventKeys.h"

namespace {

using namespace redere6;

std::string ProtocolDocument() {
    std::ifstream in(std::string(REDERE6_DOCS_DIR) + "/library-programs.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Formats a byte as "0x" and two upper-case hex digits, the form the document's tables use; 13
// gives "0x0D", and the 8-byte buffer holds the longest result, "0xFF", with its terminator.
std::string Hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The cells of a table row "| a | b | c |", without their blanks and backquotes.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    // Scanning starts just after the first bar; each cell is the text between two successive bars,
    // so text after the last bar is dropped, and "| 1 | `0x2A` |" gives the cells "1" and "0x2A".
    std::size_t start = row.find('|') + 1;
    for (std::size_t end; (end = row.find('|', start)) != std::string::npos; start = end + 1) {
        std::string cell = row.substr(start, end - start);
        // Spaces and backquotes are trimmed from both ends together, so a cell made only of them
        // becomes the empty string.
        const std::size_t first = cell.find_first_not_of(" `"), last = cell.find_last_not_of(" `");
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// Splits the text at whitespace and reads each word in base 16, so "4D 0D" gives the bytes 0x4D
// and 0x0D; std::stoul throws on a word with no hex digits, and that ends the test with an error.
std::vector<std::uint8_t> HexBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    for (std::string pair; in >> pair;) bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

// 10000 as "10,000".
std::string Thousands(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // Commas go in from the right every three digits, and the loop stops once three or fewer
    // digits remain ahead, so no comma leads: 4194304 becomes "4194,304" and then "4,194,304".
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// Each text must appear verbatim in the document, and many are built from the code's own constants
// and functions, so changing a message or limit in code without the document fails here.
TEST(LibraryProtocolDoc, NamesTheExactTextsOfTheExchange) {
    const std::string doc = ProtocolDocument();
    // A default-built LibraryBounds supplies the per-run bounds whose table rows are built near
    // the end of the list.
    const LibraryBounds bounds;
    // ProtocolDocument gives an empty string when the file cannot be read, so emptiness is the
    // sign that the document was not found.
    ASSERT_FALSE(doc.empty()) << "docs/library-programs.md not found";
    // The folder notices are produced by the same functions the code uses, with no distrust and
    // only the standing-in-place kind set, so the wording stays shared.
    const std::string texts[] = {
        // The request, parsed from the right, and its end byte.
        "\"%\" <target path> \"#\" <position> \"@\" <flag> 0xFF",
        "`Y`",
        "`N`",
        // The answer and the end.
        "\"^DONE\" 0xFF",
        "\"^END\" 0xFF",
        // The result files and their markers.
        "`ROZARERAROR.TMP`",
        "`ROZARERAROR2.TMP`",
        "`KORUGRAPHICFILE`",
        "`LibraryVersion`",
        "LibraryVersion 003",
        "`{Invalid Library Version}`",
        "`<picture name>.TMP`",
        // Where programs and event files live.
        "`<AppFolder>/Library/`",
        "`<Class>.qvk`",
        "`<Class>.dat`",
        "`MasterLibrary`",
        // What the user is told.
        "\"Library folder refused (writable by group or others): \"",
        "\"Library program refused (writable by group or others): \"",
        "\"Library program could not be started (\" followed by the system's reason and \"): \"",
        "\"Library program could not be started (Exec format error): TickerLib.Ticker.qvk\"",
        "\"Library program ended without an answer: \"",
        "\"Library program could not be started (its first line names /usr/bin/pythn3, which is not there): "
        "TickerLib.Ticker.qvk\"",
        "\"make it executable (chmod u+x \" followed by its path and \")\"",
        "\"give it LF line ends (sed -i 's/\\r$//' PATH)\"",
        "\"Library program not run (named by its class alone): \"",
        "\"name it TabDlg.SSTab.qvk (mv PATH NEWPATH)\"",
        "\"Library program gave no answer in time and was ended (--library-deadline SECONDS allows longer): \"",
        "`Waiting for TickerLib.Ticker.qvk (Ticker1): 12 of 60 s`",
        "\"Library folder refused (owned by another user): \"",
        "\"Library folder refused (a folder on its way is writable by group or others): \"",
        "\"Library folder refused (a folder on its way is owned by another user): \"",
        "\"" + LibraryFolderNotice({Distrust::None, "", false, StandingInPlace::Link}) + "\"",
        "\"" + LibraryFolderNotice({Distrust::None, "", false, StandingInPlace::OtherFile}) + "\"",
        "\"" + LibraryFolderRemedy({Distrust::None, "", false, StandingInPlace::Link}) + "\"",
        "\"make it writable by you alone (chmod go-w \" followed by its path and \")\"",
        "\"Library program refused (owned by another user): \"",
        "\"Library program not started (no private exchange folder could be made): \"",
        "\"Temporary folder refused (writable by group or others): \"",
        "\"Temporary folder refused (owned by another user): \"",
        "\"Temporary folder refused (a folder on its way is writable by group or others): \"",
        "\"Temporary folder refused (a folder on its way is owned by another user): \"",
        "\"Temporary folder cannot be opened: \"",
        "\"; library programs work in \"",
        "\"; library programs are not started: no private folder could be made at \"",
        "\" instead\"",
        "`<AppFolder>/Extract/" + std::string(kPrivateExchangeRootName) + "`",
        // A failure of the system, told as a failed write is.
        "`Error #290 " + ErrorMessage(RunError::FileError, {}) + "`",
        "`cannot " + std::string(libraryfailure::kOpen) + " <Library folder>: <reason>`",
        "`cannot " + std::string(libraryfailure::kList) + " <Library folder>: <reason>`",
        "`cannot " + std::string(libraryfailure::kExchangeFolder) + " <temporary folder>: <reason>`",
        "`cannot " + std::string(libraryfailure::kTargetCopy) + " <temporary folder>: <reason>`",
        "`cannot " + std::string(libraryfailure::kStart) + " <program's path>: <reason>`",
        // The target handed over by a link of a fixed name.
        "`TARGET`",
        "`redere6-cli: `",
        "\"" + ErrorMessage(RunError::TooManyLibraryEvents, {}) + "\"",
        // The limits.
        "4,194,304 bytes",
        "65,536 bytes",
        "33,554,432 bytes",
        "1,048,576 bytes",
        "| events of one class | 90 |",
        "--library-deadline SECONDS` says (1 to 3600)",
        "`Text file busy`",
        // The bounds of a run's exchanges, as the run holds them.
        "| lines of one result file | " + Thousands(bounds.LinesPerResultFile) + " |",
        "| pictures one result file names | " + Thousands(bounds.PicturesPerExchange) + " |",
        "| result lines a run keeps | " + std::to_string(bounds.LineBytesPerRun >> 20) +
            " MiB, each line counted with " + std::to_string(kLibraryLineOverhead) + " bytes more |",
        "| picture files a run writes | " + Thousands(bounds.PictureFilesPerRun) + " |",
        "| picture bytes a run writes | " + std::to_string(bounds.PictureBytesPerRun >> 20) + " MiB |",
        "| exchanges of a run | " + Thousands(bounds.ExchangesPerRun) + " |",
        "| time the exchanges of a run take | " + std::to_string(bounds.ExchangeTimePerRun.count() / 1000) +
            " seconds |",
    };
    // A missing text is printed after the failure, so the report shows exactly which wording
    // drifted.
    for (const std::string& text : texts) EXPECT_NE(doc.find(text), std::string::npos) << text;
    // The document must not contain the letters "DDE" anywhere, even inside another word.
    EXPECT_EQ(doc.find("DDE"), std::string::npos);
    // Both the command-line usage and the window usage must name the deadline option with the same
    // 1 to 3600 range the document gives.
    for (const std::string& usage : {CliUsage(), WindowUsage()}) {
        EXPECT_NE(usage.find("--library-deadline SECONDS"), std::string::npos) << usage;
        EXPECT_NE(usage.find("1 to 3600"), std::string::npos) << usage;
    }
}

// For each reader key, the document must hold a row with the key's number counted from 1, its
// decimal value and its hex form, in that order and spacing.
TEST(LibraryProtocolDoc, GivesTheEventKeysOfTheReader) {
    const std::string doc = ProtocolDocument();
    for (std::size_t i = 0; i < kLibraryEventKeys.size(); ++i) {
        const std::string row = "| " + std::to_string(i + 1) + " | " + std::to_string(kLibraryEventKeys[i]) + " | " +
                                Hex(kLibraryEventKeys[i]) + " |";
        EXPECT_NE(doc.find(row), std::string::npos) << row;
        // The one character per key that would scramble into the carriage return ending a line.
        const std::string unstorable = Hex(kLibraryEventKeys[i] ^ 13) + " for key " + std::to_string(i + 1);
        // A character XORed with its key gives 13 exactly when the character is the key XOR 13; a
        // key of 0x2A, for example, would make 0x27 the character the document must name.
        EXPECT_NE(doc.find(unstorable), std::string::npos) << unstorable;
    }
}

// Only table rows after the heading "### A worked example" are read, down to the document's end,
// and each row is decoded with the key its line number selects.
TEST(LibraryProtocolDoc, WorkedEventFileExampleDecodesWithTheKeys) {
    const std::string doc = ProtocolDocument();
    const std::size_t example = doc.find("### A worked example");
    ASSERT_NE(example, std::string::npos);
    std::istringstream rows(doc.substr(example));
    std::vector<std::string> decoded;
    for (std::string row; std::getline(rows, row);) {
        const std::vector<std::string> cells = Cells(row);
        // Header, separator and prose lines are skipped; only rows opening with "| " that have
        // four cells and an all-digit first cell count as example lines.
        if (row.rfind("| ", 0) != 0 || cells.size() != 4 ||
            cells[0].find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::size_t line = std::stoul(cells[0]);
        SCOPED_TRACE(row);
        // Rows must be numbered 1, 2, 3 and so on with no gap, since the line number picks the
        // key.
        ASSERT_EQ(line, decoded.size() + 1) << "the lines stand in order";
        // Keys repeat in a cycle: line n uses key (n - 1) modulo the key count, so the line after
        // the last key uses the first key again.
        const std::uint8_t key = kLibraryEventKeys[(line - 1) % kLibraryEventKeys.size()];
        EXPECT_EQ(cells[1], Hex(key));
        const std::vector<std::uint8_t> bytes = HexBytes(cells[3]);
        // The bytes cell holds the scrambled characters, then the carriage return 13 unscrambled,
        // then three bytes whose values are not checked.
        ASSERT_EQ(bytes.size(), cells[2].size() + 4) << "the characters, 13 and three unused bytes";
        std::string text;
        // XOR with the same key undoes the scrambling, so each decoded character must equal the
        // plain text in the second-to-last cell.
        for (std::size_t i = 0; i < cells[2].size(); ++i) text.push_back(static_cast<char>(bytes[i] ^ key));
        EXPECT_EQ(text, cells[2]);
        EXPECT_EQ(bytes[cells[2].size()], 13);
        decoded.push_back(text);
    }
    // The example has nine lines: a header, the class line, an event count, and two lines each for
    // the event's name and its parameters.
    ASSERT_EQ(decoded.size(), 9u);
    EXPECT_EQ(decoded[1].substr(4, 13), "MasterLibrary") << "characters 5 to 17 of the header";
    EXPECT_EQ(decoded[3].substr(4), "TickerLib.Ticker") << "the class after the class line's first 4 characters";
    EXPECT_EQ(decoded[4], "2");
    EXPECT_EQ(decoded[5].substr(2) + decoded[6].substr(2), "_Tick_Overflow");
    EXPECT_EQ(decoded[7].substr(3) + "|" + decoded[8].substr(3), "|Count As Long");
    // The decoded event must also appear in the document as the handler it stands for.
    EXPECT_NE(doc.find("Private Sub Ticker1_Overflow(Count As Long)"), std::string::npos);
}

}  // namespace
