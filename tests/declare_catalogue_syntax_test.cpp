// Every catalogued Declare statement goes into a rebuilt source as it stands, so each must be one
// the VB6 IDE reads, declaring the export its Key names; the few kept irregular on purpose are
// named here with the reason.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "apicatalogue/DeclareCatalogue.h"
#include "tests/VbDeclareSyntax.h"

using namespace redere6;

namespace {

struct IrregularEntry {
    std::string_view Library;  // the catalogue's name with its extension
    std::string_view Key;
    std::string_view Reason;
};

constexpr IrregularEntry kIrregular[] = {
    {"version.dll", "GetFileVersionInfo",
     "kept as the catalogue has always held it: it ends after \"Alias \", with neither Alias nor "
     "parameters"},
};

const IrregularEntry* IrregularOf(const DeclareCatalogue& catalogue, const DeclareEntry& entry) {
    for (const IrregularEntry& irregular : kIrregular)
        if (irregular.Library == catalogue.NameWithExtension && irregular.Key == entry.Key) return &irregular;
    return nullptr;
}

TEST(DeclareCatalogueSyntax, EveryEntryIsAStatementVb6ReadsOfItsKey) {
    std::size_t irregularSeen = 0;
    for (const DeclareCatalogue& catalogue : DeclareCatalogues()) {
        for (std::size_t index = 0; index < catalogue.Entries.size(); ++index) {
            const DeclareEntry& entry = catalogue.Entries[index];
            SCOPED_TRACE(std::string(catalogue.NameWithExtension) + " entry " + std::to_string(index) + ": " +
                         std::string(entry.Statement));
            const auto faults = vbsyntax::DeclareSyntaxFaults(entry.Statement);
            if (const IrregularEntry* irregular = IrregularOf(catalogue, entry)) {
                ++irregularSeen;
                EXPECT_FALSE(faults.empty()) << "no longer irregular: " << irregular->Reason;
                continue;
            }
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
            // the lookup's exact match goes by the Key, so it must be the export the statement declares
            if (const auto parsed = vbsyntax::ParseDeclare(entry.Statement)) {
                EXPECT_EQ(parsed->ExportName(), entry.Key);
            }
        }
    }
    EXPECT_EQ(irregularSeen, std::size(kIrregular)) << "an irregular entry named here is not in its catalogue";
}

}  // namespace
