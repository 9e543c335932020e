#pragma once

// A VB6 form-kind source file (.frm, .ctl, .pag, .dob) read as the IDE reads it: the VERSION and
// Object lines, then the Begin/End tree with the property lines of each node. The code after the
// tree is not read.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testcorpus {

// The value of a property line.
struct FormValue {
    enum class Kind {
        Plain,         // a number, colour or enumeration: the text before its comment ("1  'Fixed Single" -> "1")
        Text,          // a quoted text, unquoted ("" -> ")
        FrxReference,  // "Form1.frx":0000: data kept in the form's binary file beside it
    };
    Kind Type = Kind::Plain;
    std::string Text;             // Plain and Text: the value; FrxReference: the file named
    std::uint32_t FrxOffset = 0;  // FrxReference: where the data begins in that file
    bool FrxHoldsText = false;    // FrxReference written $"Form1.frx":0000 (a text kept in the file)
    std::string Written;          // the value as the line writes it, comment included
    bool Unterminated = false;    // a text whose closing quote is missing

    bool operator==(const FormValue& other) const {
        return Type == other.Type && Text == other.Text && FrxOffset == other.FrxOffset &&
               FrxHoldsText == other.FrxHoldsText;
    }
};

// A Begin ... End node: the form itself, a control or a menu.
struct FormNode {
    std::string Kind;  // "VB.Form", "VB.MDIForm", "VB.Label", "VB.Menu", "TabDlg.SSTab" ...
    std::string Name;
    std::string Index;  // the Index property of a control-array member, empty otherwise
    // In file order; the lines of a BeginProperty block are named after it: "Font.Name".
    std::vector<std::pair<std::string, FormValue>> Properties;
    std::vector<FormNode> Children;

    // The property of that name, compared without regard to case as the IDE reads names.
    const FormValue* Find(std::string_view property) const;
    // The property of exactly that name.
    const FormValue* FindExact(std::string_view property) const;
    // The node's name with its Index in parentheses when it is a control-array member.
    std::string Key() const { return Index.empty() ? Name : Name + "(" + Index + ")"; }
    bool IsMenu() const { return Kind == "VB.Menu"; }
};

struct FormFile {
    std::string Version;               // "5.00"
    std::vector<std::string> Objects;  // the values of the Object lines, as written
    FormNode Root;
    bool HasRoot = false;
    // Lines that break the layout: a Begin before the VERSION line, an End or EndProperty without
    // its opener, a tree that is never closed, an unterminated text.
    std::vector<std::string> Problems;
};

// Whether two names are the same as the IDE reads names: without regard to case.
bool SameWithoutCase(std::string_view a, std::string_view b);

// Reads a form file's bytes in the target's code page; lines end with CR LF or LF.
FormFile ParseFormFile(std::string_view bytes);

// Reads the value part of a property line (what follows "=").
FormValue ParseFormValue(std::string_view written);

}  // namespace testcorpus
