// The IDE loads a class, form or other form-kind file only when each of its Declares is Private; a
// standard module's Declare may stand bare, and the comment line of a routine outside the catalogue
// stands bare everywhere ("Private" before a comment is a statement without a name). Checked on every
// rebuilt file of the P-code programs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/CorpusTest.h"
#include "tests/ExtractionRun.h"

using namespace testcorpus;

namespace {

constexpr std::string_view kPrivate = "Private ";

bool IsDeclareLine(std::string_view line) {
    if (line.starts_with(kPrivate)) line.remove_prefix(kPrivate.size());
    return line.starts_with("Declare ") || line.starts_with("'Declare ");
}

bool IsCommentLine(std::string_view line) {
    if (line.starts_with(kPrivate)) line.remove_prefix(kPrivate.size());
    return line.starts_with("'");
}

TEST_F(CorpusTest, RebuiltDeclaresArePrivateOutsideStandardModules) {
    int classDeclares = 0;
    for (const CorpusProgram& program : CorpusPrograms()) {
        if (program.IsNegative() || program.Mode != "P-code") continue;
        SCOPED_TRACE(program.LocalPath);
        const auto run = testrun::ExtractFile(program.ExePath);
        ASSERT_EQ(run.Status, 0);
        for (const auto& [name, text] : run.Files) {
            const std::string_view extension = std::string_view(name).substr(name.find_last_of('.') + 1);
            if (extension != "bas" && extension != "cls" && extension != "frm" && extension != "ctl" &&
                extension != "pag" && extension != "dob")
                continue;
            const bool privateScope = extension != "bas";
            std::string_view rest = text;
            while (!rest.empty()) {
                const std::size_t end = rest.find("\r\n");
                const std::string_view line = rest.substr(0, end);
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
                if (!IsDeclareLine(line)) continue;
                EXPECT_EQ(line.starts_with(kPrivate), privateScope && !IsCommentLine(line)) << name << ": " << line;
                if (extension == "cls") ++classDeclares;
            }
        }
    }
    EXPECT_GT(classDeclares, 0);
}

}  // namespace
