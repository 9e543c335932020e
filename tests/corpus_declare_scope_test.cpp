// The IDE loads a class, form or other form-kind file only when each of its Declares is Private; a
// standard module's Declare may stand bare, and the comment line of a routine outside the catalogue
// stands bare everywhere ("Private" before a comment is a statement without a name). Checked on every
// rebuilt file of the P-code programs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/CorpusTest.h"
#include "tests/RebuiltSources.h"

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
    ForEachRebuiltSourceOfPcodePrograms([&](const std::string& name, const std::vector<std::string>& lines) {
        const bool privateScope = !name.ends_with(RebuiltExtension("Module"));
        for (const std::string& line : lines) {
            if (!IsDeclareLine(line)) continue;
            EXPECT_EQ(line.starts_with(kPrivate), privateScope && !IsCommentLine(line)) << name << ": " << line;
            if (name.ends_with(RebuiltExtension("Class"))) ++classDeclares;
        }
    });
    EXPECT_GT(classDeclares, 0);
}

}  // namespace
