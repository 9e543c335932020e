#include "platform/ProgramTroubles.h"

#include <cerrno>

#include "platform/SystemReason.h"
#include "platform/UserRemedies.h"

namespace redere6 {

namespace {

constexpr char kCarriageReturn = '\r';

// Whether the interpreter the system was to start is not there. A relative name is looked for from
// the exchange folder, which holds no program; only ENOENT says an absolute one is not there.
bool NotThere(const std::string& interpreter) {
    if (interpreter.empty() || interpreter.front() != '/') return true;
    struct stat info {};
    return ::stat(interpreter.c_str(), &info) != 0 && errno == ENOENT;
}

// The words for an interpreter whose name ends in a carriage return: the script's line ends are CR LF.
ProgramTrouble CarriageReturnTrouble(const std::string& interpreter, const std::string& path) {
    return {"its first line names " + interpreter.substr(0, interpreter.size() - 1) +
                " followed by a carriage return, which is not there",
            "give it LF line ends (sed -i 's/\\r$//' " + ShellWord(path) + ")"};
}

// Whether `name` is in none of the folders of `searchPath`, as env looks for it; false when a look
// fails for another reason than ENOENT, which says nothing of what is there.
bool NotOnSearchPath(const std::string& name, std::string_view searchPath) {
    for (;;) {
        const std::size_t colon = searchPath.find(':');
        std::string folder(searchPath.substr(0, colon));
        if (folder.empty()) folder = ".";
        struct stat info {};
        if (::stat((folder + "/" + name).c_str(), &info) == 0 || errno != ENOENT) return false;
        if (colon == std::string_view::npos) return true;
        searchPath.remove_prefix(colon + 1);
    }
}

}  // namespace

std::optional<std::string> InterpreterNamed(std::string_view firstBytes) {
    if (!firstBytes.starts_with("#!")) return std::nullopt;
    std::string_view line = firstBytes.substr(2);
    line = line.substr(0, line.find('\n'));
    const std::size_t from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos) return std::nullopt;
    line.remove_prefix(from);
    line = line.substr(0, line.find_first_of(std::string_view(" \t\0", 3)));
    if (line.empty()) return std::nullopt;
    return std::string(line);
}

ProgramTrouble NotStartedTrouble(int error, std::string_view firstBytes, const struct stat& info,
                                 const std::string& path) {
    if (error == ENOENT) {
        if (const std::optional<std::string> interpreter = InterpreterNamed(firstBytes);
            interpreter && NotThere(*interpreter)) {
            if (interpreter->back() == kCarriageReturn) return CarriageReturnTrouble(*interpreter, path);
            return {"its first line names " + *interpreter + ", which is not there", {}};
        }
    }
    if (error == EACCES && info.st_uid == ThisUser() && (info.st_mode & S_IXUSR) == 0)
        return {SystemReason(error), "make it executable (chmod u+x " + ShellWord(path) + ")"};
    return {SystemReason(error), {}};
}

std::optional<ProgramTrouble> EnvInterpreterTrouble(std::string_view firstBytes, std::string_view searchPath,
                                                    const std::string& path) {
    const std::optional<std::string> interpreter = InterpreterNamed(firstBytes);
    if (!interpreter || (*interpreter != "env" && !interpreter->ends_with("/env"))) return std::nullopt;
    // The system hands env the rest of the line as one argument: a name, or options env reads.
    std::string_view rest = firstBytes.substr(firstBytes.find(*interpreter) + interpreter->size());
    rest = rest.substr(0, rest.find('\n'));
    const std::size_t from = rest.find_first_not_of(" \t");
    if (from == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(from);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    const std::string name(rest);
    if (name.empty() || name.front() == '-' || name.find_first_of(std::string_view(" \t=\0", 4)) != std::string::npos)
        return std::nullopt;
    if (name.back() == kCarriageReturn) return CarriageReturnTrouble(name, path);
    if (name.find('/') != std::string::npos) {
        if (!NotThere(name)) return std::nullopt;
        return ProgramTrouble{"its first line names " + name + ", which is not there", {}};
    }
    if (!NotOnSearchPath(name, searchPath)) return std::nullopt;
    return ProgramTrouble{"its first line names " + name + ", which is not on PATH", {}};
}

std::string WritableProgramRemedy(const struct stat& info, const std::string& path) {
    return info.st_uid == ThisUser() ? CloseToOthersRemedy(path) : std::string();
}

}  // namespace redere6
