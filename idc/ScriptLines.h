#pragma once

#include <string_view>

#include "platform/store/FileStore.h"

namespace redere6 {

// The lines of a run's IDC script: whole lines, written at once in the order the run asks for
// them, and only while the IDC option asks for a script (1 or 2) and the script is open. A line
// that fails to be stored fails the script's close, which the run reports once at its end.
class ScriptLines {
public:
    ScriptLines(TextFile* script, int idcOption) : script_(script), idcOption_(idcOption) {}

    // A script is written: the option is 1 or 2 and the file is open.
    bool Written() const { return script_ && (idcOption_ == 1 || idcOption_ == 2); }
    // Description blocks are written too: option 2.
    bool Described() const { return Written() && idcOption_ == 2; }

    void Line(std::string_view line) const {
        if (Written()) script_->WriteLine(line);
    }
    // "    Message(" and the string literal whose inside is given, then ");". The inside is a
    // printf-style format: a target's text goes in through EscapeFormatText.
    void Message(std::string_view literalInside) const;
    // The same with "    Warning(".
    void Warning(std::string_view literalInside) const;

private:
    TextFile* script_;
    int idcOption_;
};

}  // namespace redere6
