/*
 * Reads the shared corpus of VB6 programs and the original sources that come with some of them.
 * CorpusPrograms turns the rows of MANIFEST.tsv in the build-time corpus folder into CorpusProgram
 * values. ProjectFilesOf finds the .vbp files beside an executable, and ReadOriginalProject reads
 * one of them and finds each object's source file without regard to case. SourceProcedures,
 * SourceDeclares and IsCalled then scan those source files line by line, and FollowConditional
 * counts #If nesting so that what lies inside a conditional block is marked.
 */
#include "tests/corpus/CorpusPrograms.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace testcorpus {

namespace {

// Empty fields between two tabs are kept, but a trailing tab adds no last empty field, because
// getline fails at the end of the stream: "a\t\tb" gives three fields and "a\t" gives one.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Strips trailing CRs and spaces, so a CR LF file read in binary mode loses its CRs, and leading
// spaces only; tabs are left on both ends.
std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

// A Windows relative path of the project file, found case-insensitively below its folder.
std::optional<fs::path> Resolve(const fs::path& folder, std::string relative) {
    // Backslashes become separators, then each segment is matched against the entries of the
    // current folder ignoring ASCII case, so "Forms\Main.frm" still finds "forms/MAIN.FRM". Empty
    // and "." segments are skipped, ".." steps to the parent, and a segment with no match, or a
    // folder that cannot be listed, gives nullopt.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    fs::path current = folder;
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current.parent_path();
            continue;
        }
        std::error_code error;
        bool found = false;
        for (const auto& entry : fs::directory_iterator(current, error)) {
            if (Lower(entry.path().filename().string()) == Lower(part)) {
                current = entry.path();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    return current;
}

// The Attribute VB_Name of a source file.
std::optional<std::string> VbNameOf(const fs::path& file) {
    // Only the first line that starts with the key counts; its name is what follows the opening
    // quote, less the last character, so Attribute VB_Name = "frmMain" gives frmMain. Lines are
    // trimmed first so a CR never stands in for that last character.
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        const std::string key = "Attribute VB_Name = \"";
        if (line.rfind(key, 0) == 0 && line.size() > key.size())
            return line.substr(key.size(), line.size() - key.size() - 1);
    }
    return std::nullopt;
}

}  // namespace

// The folder counts as present only when it holds MANIFEST.tsv; the error_code overload makes a
// missing or unreadable folder give an empty string instead of throwing.
std::string CorpusFolder() {
    const fs::path folder = REDERE6_CORPUS_DIR;
    std::error_code error;
    return fs::exists(folder / "MANIFEST.tsv", error) ? folder.string() : std::string();
}

std::vector<CorpusProgram> CorpusPrograms() {
    std::vector<CorpusProgram> programs;
    const std::string folder = CorpusFolder();
    if (folder.empty()) return programs;
    std::ifstream in(folder + "/MANIFEST.tsv");
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        const auto fields = SplitTabs(Trim(line));
        // Rows with fewer than ten tab-separated fields are dropped; of the rest only column 0
        // (the path), 6 (the mode), 7 (the source flag, true only for exactly "yes") and 9 (the
        // notes) are read.
        if (fields.size() < 10) continue;
        CorpusProgram program;
        program.LocalPath = fields[0];
        program.ExePath = folder + "/" + fields[0];
        program.Mode = fields[6];
        program.HasSource = fields[7] == "yes";
        program.Notes = fields[9];
        programs.push_back(program);
    }
    return programs;
}

// Walks the executable's folder and every folder below it, matching the .vbp extension in any
// case; the sort makes the order independent of how the file system lists entries.
std::vector<std::string> ProjectFilesOf(const CorpusProgram& program) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(program.ExePath).parent_path(), error))
        if (Lower(entry.path().extension().string()) == ".vbp") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Each line with an "=" splits at the first one; Keys keeps the first value of a repeated key
// because emplace never overwrites. Module and Class values read "Name; file", while the other
// object keys hold only a file whose Attribute VB_Name gives the name.
OriginalProject ReadOriginalProject(const std::string& vbpPath) {
    OriginalProject project;
    project.Path = vbpPath;
    const fs::path folder = fs::path(vbpPath).parent_path();
    std::ifstream in(vbpPath, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        project.Keys.emplace(key, value);
        if (key == "Object") project.ObjectLines.push_back(value);
        if (key == "Module" || key == "Class") {
            // Without a semicolon the whole value becomes the name; it is still recorded in
            // ObjectNames, but with no file it joins neither Objects nor UnresolvedFiles.
            const std::string name = Trim(value.substr(0, value.find(';')));
            project.ObjectNames.push_back(name);
            const auto semicolon = value.find(';');
            const auto file =
                semicolon == std::string::npos ? std::nullopt : Resolve(folder, Trim(value.substr(semicolon + 1)));
            if (file) project.Objects.push_back({key, name, file->string()});
        } else if (key == "Form" || key == "UserControl" || key == "PropertyPage" || key == "UserDocument" ||
                   key == "Designer") {
            const auto file = Resolve(folder, value);
            const auto name = file ? VbNameOf(*file) : std::nullopt;
            if (name) {
                project.ObjectNames.push_back(*name);
                project.Objects.push_back({key, *name, file->string()});
            } else {
                project.UnresolvedFiles.push_back(value);
            }
        }
    }
    return project;
}

namespace {

// The next word of a line: letters, digits, "_" and any byte above 127 (names in a code page).
std::string NextWord(const std::string& line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    // Blanks before the word are skipped and at is left just past it; when the next character
    // can't be part of a word the result is empty.
    const std::size_t start = at;
    while (at < line.size()) {
        const auto c = static_cast<unsigned char>(line[at]);
        if (!(std::isalnum(c) || c == '_' || c >= 0x80)) break;
        ++at;
    }
    return line.substr(start, at - start);
}

bool Is(const std::string& word, const char* keyword) { return Lower(word) == Lower(keyword); }

// Follows the depth of #If blocks; true when the line is a directive.
bool FollowConditional(const std::string& line, int& depth) {
    // Only "#If" raises the depth and any "#End" lowers it, never below zero; "#Else" and
    // "#ElseIf" leave it unchanged, since NextWord reads "ElseIf" as one word.
    if (line.empty() || line[0] != '#') return false;
    std::size_t at = 1;
    const std::string directive = NextWord(line, at);
    if (Is(directive, "If")) ++depth;
    if (Is(directive, "End") && depth > 0) --depth;
    return true;
}

}  // namespace

// A procedure line is an optional scope, an optional Static, then Sub, Function or Property
// Get/Let/Set and the name: "private static Function Foo(x)" gives Scope "Private", Kind
// "Function", Name "Foo". Scope and Kind take the code's own spelling, and "End Sub" is skipped
// because End is neither scope nor keyword.
std::vector<SourceProcedure> SourceProcedures(const std::string& sourcePath) {
    std::vector<SourceProcedure> procedures;
    std::ifstream in(sourcePath, std::ios::binary);
    std::string line;
    int conditionalDepth = 0;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (FollowConditional(line, conditionalDepth)) continue;
        std::size_t at = 0;
        SourceProcedure procedure;
        std::string word = NextWord(line, at);
        for (const char* scope : {"Public", "Private", "Friend", "Global"}) {
            if (Is(word, scope)) {
                procedure.Scope = scope;
                word = NextWord(line, at);
                break;
            }
        }
        if (Is(word, "Static")) word = NextWord(line, at);
        if (Is(word, "Sub") || Is(word, "Function")) {
            procedure.Kind = Is(word, "Sub") ? "Sub" : "Function";
        } else if (Is(word, "Property")) {
            const std::string which = NextWord(line, at);
            if (!Is(which, "Get") && !Is(which, "Let") && !Is(which, "Set")) continue;
            procedure.Kind =
                "Property " + std::string(1, static_cast<char>(std::toupper(which[0]))) + Lower(which.substr(1));
        } else {
            continue;
        }
        procedure.Name = NextWord(line, at);
        if (procedure.Name.empty()) continue;
        procedure.Conditional = conditionalDepth > 0;
        procedures.push_back(procedure);
    }
    return procedures;
}

// Continuation lines are joined before the directive test and the regex. Routine is the Alias text
// when there is one, else the declared name: Private Declare Function GetTickCount Lib "kernel32"
// () As Long gives kernel32 and GetTickCount.
std::vector<SourceDeclare> SourceDeclares(const std::string& sourcePath) {
    static const std::regex declare(
        R"re(^\s*(?:(?:Public|Private|Global)\s+)?Declare\s+(?:Sub|Function)\s+\S+\s+Lib\s+"([^"]+)"(?:\s+Alias\s+"([^"]+)")?)re",
        std::regex::icase);
    static const std::regex name(R"(Declare\s+(?:Sub|Function)\s+([^\s(]+))", std::regex::icase);
    std::vector<SourceDeclare> declares;
    std::ifstream in(sourcePath, std::ios::binary);
    std::string line;
    int conditionalDepth = 0;
    while (std::getline(in, line)) {
        line = Trim(line);
        // A statement goes on over lines that end in " _".
        while (line.size() >= 2 && line.compare(line.size() - 2, 2, " _") == 0) {
            std::string next;
            if (!std::getline(in, next)) break;
            // The "_" is dropped but the space before it kept, so the joined parts stay separated.
            line = line.substr(0, line.size() - 1) + Trim(next);
        }
        if (FollowConditional(line, conditionalDepth)) continue;
        std::smatch match;
        if (!std::regex_search(line, match, declare)) continue;
        SourceDeclare found{"", match[1], match[2], conditionalDepth > 0, line};
        std::smatch routine;
        if (std::regex_search(line, routine, name)) found.Name = routine[1];
        if (found.Routine.empty()) found.Routine = found.Name;
        declares.push_back(found);
    }
    return declares;
}

namespace {

// The code of a line: what stands before a comment's apostrophe outside a string.
std::string CodeOf(const std::string& line) {
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') inString = !inString;
        if (line[i] == '\'' && !inString) return line.substr(0, i);
    }
    return line;
}

// Searches without case and accepts the first hit not inside a longer name: "Sleep" is found in
// "Call Sleep(10)" but not in "SleepEx 10".
bool NamesWord(const std::string& code, const std::string& word) {
    const std::string lowerCode = Lower(code);
    const std::string lowerWord = Lower(word);
    auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = lowerCode.find(lowerWord); at != std::string::npos; at = lowerCode.find(lowerWord, at + 1)) {
        const bool startsWord = at == 0 || !isNamePart(lowerCode[at - 1]);
        const std::size_t end = at + lowerWord.size();
        const bool endsWord = end == lowerCode.size() || !isNamePart(lowerCode[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

bool IsCalled(const std::string& name, const std::vector<std::string>& sourcePaths) {
    for (const std::string& path : sourcePaths) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // Comments are cut off first, so a name mentioned only in a comment isn't a call; the
            // first matching line of any file ends the search.
            const std::string code = CodeOf(line);
            // Debug.Assert and Debug.Print are left out of a compiled program.
            if (NamesWord(code, "Declare") || Lower(Trim(code)).rfind("debug.", 0) == 0) continue;
            if (NamesWord(code, name)) return true;
        }
    }
    return false;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace testcorpus
