/*
 * Copies a Description's label, head line and non-empty lines into Object Details as far as the
 * option allows, then spills and selects.
 */
#include "target/output/ObjectDetailsSink.h"

#include "target/output/Report.h"

namespace redere6 {

void ObjectDetailsSink::Take(const Description& description) {
    OutputList& details = out_.Out.ObjectDetails;
    const int option = out_.Options().ObjectDetailsOption;
    if (option >= 1 && option <= 3) {
        details.AddCopy(description.Label);
        details.AddCopy(description.HeadLine);
        if (option != 1) {
            for (const std::string& line : description.Lines)
                if (!line.empty()) details.AddCopy(line);
            if (option == 3 && description.SetApart) details.Add("");
        }
    }
    // This runs for option 0 and for values above 3 as well, even though they add nothing.
    SpillObjectDetails(out_);
    details.SelectLast();
}

}  // namespace redere6
