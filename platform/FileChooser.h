#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace redere6 {

// File > Open's dialog: only an existing file may be chosen, under one filter.
inline constexpr const char* kTargetFilter = "Standard/ActiveX Exe (*.exe)|*.exe";

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file's path; nothing when the user cancelled. The dialog starts in `startFolder`.
    virtual std::optional<std::string> ChooseTarget(const std::string& startFolder) = 0;
};

// Hands out the answers it was given, one per call, then cancels: for tests.
class ScriptedFileChooser final : public FileChooser {
public:
    void Choose(std::string path) { answers_.emplace_back(std::move(path)); }
    void Cancel() { answers_.emplace_back(std::nullopt); }

    std::optional<std::string> ChooseTarget(const std::string& startFolder) override {
        StartFolders.push_back(startFolder);
        if (answers_.empty()) return std::nullopt;
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    // The folder each call started in.
    std::vector<std::string> StartFolders;

private:
    std::deque<std::optional<std::string>> answers_;
};

}  // namespace redere6
