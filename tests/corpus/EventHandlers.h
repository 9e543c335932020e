#pragma once

// The event handlers of a form-kind source file (.frm, .ctl, .pag, .dob): the procedures named
// <object>_<event> whose object is the form itself (named by the file's kind), a control or menu
// of its Begin lines, or one of its WithEvents variables or Implements interfaces; and the
// numbered stubs <name>_Event<n> that stand where the target names no events. Two files' handlers
// are compared by name without regard to case, and by their parameters without blanks, case, and
// the ByVal and ByRef the IDE may add.

#include <string>
#include <string_view>
#include <vector>

#include "tests/corpus/FormFile.h"

namespace testcorpus {

// What a handler's object is in its file.
enum class HandlerOwner {
    FormItself,       // Form, MDIForm, UserControl, PropertyPage or UserDocument
    Control,          // an intrinsic control or a menu
    ProjectControl,   // a UserControl of the program itself
    ExternalControl,  // a control of a library (OCX)
    WithEvents,       // a WithEvents variable
    Implements,       // an interface the file implements
    Numbered,         // the object of a numbered stub that the file names nowhere else
};

struct HandlerObject {
    std::string Name;
    HandlerOwner Owner = HandlerOwner::Control;
};

// The name the IDE gives the handlers of the file's own object: "Form", "MDIForm" (a form whose
// root is a VB.MDIForm), "UserControl", "PropertyPage" or "UserDocument" by the file's extension.
std::string FormObjectName(const FormFile& form, std::string_view extension);

// The controls and menus of a tree, the root left out. A kind of the form "<project>.<name>",
// where the project has a UserControl of that name, is the program's own UserControl.
std::vector<HandlerObject> TreeObjects(const FormNode& root, std::string_view projectName,
                                       const std::vector<std::string>& projectUserControls);

// The code of a form-kind file: its lines from the Attribute VB_Name line on.
std::string_view CodeOf(std::string_view fileBytes);

// The WithEvents variables and Implements interfaces that a file's code declares.
std::vector<HandlerObject> DeclaredObjects(std::string_view code);

// The object of a numbered stub's name <object>_Event<n>; empty when the name is not one.
std::string_view NumberedObject(std::string_view name);

struct EventHandler {
    std::string Object;                   // as the object list names it
    std::string Event;                    // as the header writes it
    std::vector<std::string> Parameters;  // as the header writes them, trimmed
    HandlerOwner Owner = HandlerOwner::Control;
    std::string Header;   // the header, its continued lines joined
    std::string Keyword;  // "Sub", "Function" or "Proc", as the header writes it
    std::string Closer;   // the End statement that closes the procedure; empty when none does

    // Whether the End statement names the header's keyword: "End Sub" for a Sub, "End Proc" for a Proc.
    bool IsClosedAsOpened() const { return Closer == "End " + Keyword; }

    std::string Name() const { return Object + "_" + Event; }
    // The parameters as they are compared: lower case, blanks, ByVal and ByRef left out.
    std::string ComparedParameters() const;
};

// Whether a handler of the form or of an intrinsic control has the header the IDE writes:
// "Private Sub ", its name, and between parentheses its parameters, each "<name> As <type>" with
// one blank between words, ", " between them. Handlers of other objects pass.
bool HasTheHeaderTheIdeWrites(const EventHandler& handler);

// The handlers of a file's code whose objects are the file's own object (named formObject) or one
// of objects, and every numbered stub.
std::vector<EventHandler> EventHandlers(std::string_view code, std::string_view formObject,
                                        const std::vector<HandlerObject>& objects);

struct HandlerComparison {
    std::vector<EventHandler> Matched;  // the original's handlers found again, parameters equal
    std::vector<std::pair<EventHandler, EventHandler>> ParametersDiffer;  // original, rebuilt
    std::vector<EventHandler> Missing;  // the original's handlers without a rebuilt one
    std::vector<EventHandler> Extra;    // the rebuilt handlers without an original one
};

HandlerComparison CompareHandlers(const std::vector<EventHandler>& original, const std::vector<EventHandler>& rebuilt);

}  // namespace testcorpus
