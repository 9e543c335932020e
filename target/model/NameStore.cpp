/*
 * Keep returns the one stored copy of each text, adding it on first sight.
 */
#include "target/model/NameStore.h"

namespace redere6 {

std::string_view NameStore::Keep(std::string_view text) {
    auto at = names_.find(text);
    if (at == names_.end()) at = names_.emplace(text).first;
    return *at;
}

}  // namespace redere6
