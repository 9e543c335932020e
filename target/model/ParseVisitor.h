#pragma once

#include <string>

#include "target/model/ProjectModel.h"
#include "target/model/RunError.h"

namespace redere6 {

// What a run does while the parse chain reads the tables whose items it shows one by one: it shows
// each item as it is read and lets the window catch up, so what was shown stays when a later item
// fails. A call that returns an error (an abort) ends the table with it.
class ParseVisitor {
public:
    virtual ~ParseVisitor() = default;

    // A declared routine of the external table, "library" or "library:routine".
    virtual void DeclaredRoutine(const std::string& text) = 0;
    // An entry of the external table has been read.
    [[nodiscard]] virtual RunError ExternalEntryRead() = 0;
    // An object's name has been read; its kind is not known yet.
    [[nodiscard]] virtual RunError ObjectNamed(const ObjectRecord& object) = 0;
    // An object's kind and ObjectInfo are known.
    virtual void ObjectRead(const ObjectRecord& object) = 0;
    // The object table has ended: `whole` when every object was read.
    virtual void ObjectTableEnded(bool whole) = 0;
};

}  // namespace redere6
