#include "target/output/ShowDeclares.h"

#include "target/output/Report.h"

namespace redere6 {

void ShowDeclares(OutputContext& ctx, const ApiCatalogue& catalogue, DeclareOwner owner, const DeclareScan& scan) {
    if (!scan.Scanned) return;
    OutputList& source = ctx.Out.CurrentSourceList().Lines;
    for (const DeclareRecord& found : scan.Declares) {
        const std::string statement = catalogue.LookupApiDeclare(found.Routine.Library, found.Routine.Routine);
        // A form's or class's Declare must be Private; the comment line of an unknown routine takes no
        // prefix, which the IDE would read as a statement without a name.
        const bool comment = statement.starts_with('\'');
        const std::string line = owner == DeclareOwner::Module || comment ? statement : "Private " + statement;
        source.Add(line);
        if (owner == DeclareOwner::FormKind)
            AddObjectDetails(ctx, {" ", line});
        else
            AddObjectDetails(ctx, {" ", line, " "});
    }
    if (scan.Cut)
        AddObjectDetails(ctx, {"Declares not recovered: constant pools claim more entries than the target holds"});
    source.Add(" ");
}

}  // namespace redere6
