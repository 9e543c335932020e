#pragma once

// A folder held without a claim, its files kept in memory by name and written at once: for tests of
// what one part of a run writes into its output folder, apart from a store's claims and publishing.

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/BareFileName.h"
#include "platform/LineTexts.h"
#include "platform/store/FileStore.h"
#include "platform/store/FolderClaim.h"
#include "platform/store/StoreFailure.h"
#include "target/output/OutputContext.h"

namespace testsupport {

class UnclaimedMemoryFolder final : public redere6::FolderHold {
public:
    // The folder as failures name its files: `path` ends with "/".
    explicit UnclaimedMemoryFolder(std::string path = "/") : path_(std::move(path)), name_(LastName(path_)) {}

    const std::string& FolderName() const override { return name_; }
    const std::string& FolderPath() const override { return path_; }
    std::unique_ptr<redere6::TextFile> OpenFile(const std::string& name, redere6::WriteAt how,
                                                std::string& reason) override {
        if (!Admits(name, reason)) return nullptr;
        std::string& bytes = files_[name];
        if (how == redere6::WriteAt::Create) bytes.clear();
        return std::make_unique<Text>(bytes);
    }
    bool WriteFile(const std::string& name, redere6::BytePieces pieces, std::string& reason) override {
        if (!Admits(name, reason)) return false;
        std::string& bytes = files_[name];
        bytes.clear();
        for (const auto piece : pieces) bytes.append(piece.begin(), piece.end());
        return true;
    }
    std::optional<redere6::StoreFailure> WriteFailure() const override { return failure_; }
    // The files stand where they were written already: nothing is moved.
    std::optional<redere6::StoreFailure> Publish(const redere6::PublishGate&) override { return failure_; }

    // The files written, by name.
    const std::map<std::string, std::string>& Files() const { return files_; }
    // The bytes of the file `name`; "<none>" when none was written.
    std::string File(const std::string& name) const {
        const auto found = files_.find(name);
        return found == files_.end() ? "<none>" : found->second;
    }
    // The file `name` refuses to open ("Permission denied"), as a disk refuses it.
    void Refuse(const std::string& name) { refused_.insert(name); }

private:
    // Lines as a disk text file writes them: CR LF after each, none broken inside.
    class Text final : public redere6::TextFile {
    public:
        explicit Text(std::string& bytes) : bytes_(bytes) {}
        void WriteLine(std::string_view line) override {
            redere6::AppendOneLine(bytes_, line);
            bytes_ += "\r\n";
        }
        bool Close() override { return true; }

    private:
        std::string& bytes_;
    };

    // The folder's own name: the path's last one.
    static std::string LastName(const std::string& path) {
        const std::string folder = path.substr(0, path.size() - 1);
        return folder.substr(folder.rfind('/') + 1);
    }

    // A bare name not refused; else the reason, kept as the folder's failure.
    bool Admits(const std::string& name, std::string& reason) {
        if (redere6::IsBareFileName(name) && !refused_.count(name)) return true;
        const int error = refused_.count(name) ? EACCES : EINVAL;
        reason = redere6::SystemReason(error);
        if (!failure_) failure_ = redere6::SystemFailure("write", path_ + name, error);
        return false;
    }

    std::string path_, name_;
    std::map<std::string, std::string> files_;
    std::set<std::string> refused_;
    std::optional<redere6::StoreFailure> failure_;
};

// Gives the context a folder held in memory without a claim, at its output folder's path, through
// which its files are written: for a test of one part of a run. The folder stays the context's.
inline UnclaimedMemoryFolder& HoldInMemory(redere6::OutputContext& ctx) {
    auto folder = std::make_unique<UnclaimedMemoryFolder>(ctx.Paths.OutputFolder());
    UnclaimedMemoryFolder& held = *folder;
    ctx.OutputFolderHold = std::move(folder);
    return held;
}

}  // namespace testsupport
