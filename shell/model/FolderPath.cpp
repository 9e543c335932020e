/*
 * Collapses each run of slashes into one and drops a trailing slash in a single pass: "a//b/"
 * becomes "a/b", and "//" becomes "/".
 */
#include "shell/model/FolderPath.h"

namespace redere6 {

std::string SingleSlashed(std::string_view path) {
    std::string single;
    single.reserve(path.size());
    for (char c : path)
        if (c != '/' || !single.ends_with('/')) single += c;
    if (single.size() > 1 && single.ends_with('/')) single.pop_back();
    return single;
}

}  // namespace redere6
