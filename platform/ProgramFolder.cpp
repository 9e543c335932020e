/*
 * Finds the running program's folder through the /proc/self/exe link; when that cannot be read,
 * the working folder instead.
 */
#include "platform/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace redere6 {

std::string ProgramFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error).string();
    return self.parent_path().string();
}

}  // namespace redere6
