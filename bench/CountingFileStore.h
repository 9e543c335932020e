/*
 * A FileStore that keeps none of what a run writes and only adds its size to the public Bytes
 * counter. ClaimFolder always grants a hold whose path lies under the app folder's Extract folder.
 * Files opened through the store add to Bytes by reference, as does WritePieces, while the folder
 * hold's own OpenFile and WriteFile return null and false.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/FileStore.h"

namespace redere6 {

// Keeps nothing of what a run writes but the count of its bytes.
class CountingFileStore final : public FileStore {
public:
    std::uint64_t Bytes = 0;

    bool MakeFolders(const std::string&, const std::string&) override { return true; }
    FolderClaim ClaimFolder(const std::string& appFolder, const FolderOwner& owner) override {
        FolderClaim claim;
        claim.State = FolderClaim::Status::Held;
        // For an app folder "/app" and an owner folder "X", the hold's path is "/app/Extract/X/".
        claim.Hold =
            std::make_unique<CountedFolder>(owner.FolderName, appFolder + "/Extract/" + owner.FolderName + "/");
        return claim;
    }
    std::unique_ptr<TextFile> Open(const FilePlace&, WriteAt) override { return std::make_unique<CountedFile>(Bytes); }
    bool WritePieces(const FilePlace&, BytePieces pieces) override {
        for (const std::span<const std::uint8_t> piece : pieces) Bytes += piece.size();
        return true;
    }

private:
    // A folder that keeps nothing: the store's own Open and WritePieces count what goes to it.
    class CountedFolder final : public FolderHold {
    public:
        CountedFolder(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}
        const std::string& FolderName() const override { return name_; }
        const std::string& FolderPath() const override { return path_; }
        std::unique_ptr<TextFile> OpenFile(const std::string&, WriteAt, std::string&) override { return nullptr; }
        bool WriteFile(const std::string&, BytePieces, std::string&) override { return false; }
        std::optional<StoreFailure> Publish(const PublishGate&) override { return std::nullopt; }

    private:
        std::string name_, path_;
    };

    class CountedFile final : public TextFile {
    public:
        explicit CountedFile(std::uint64_t& bytes) : bytes_(bytes) {}
        // Each line is counted with two more bytes for its line end.
        void WriteLine(std::string_view line) override { bytes_ += line.size() + 2; }
        void WriteCleanLines(std::string_view, std::size_t start, std::span<const std::size_t> ends) override {
            // The ends are offsets into the text, and the range runs from start to the last end,
            // plus two bytes per line; start 10 and ends {15, 22} add 12 + 4 = 16.
            if (!ends.empty()) bytes_ += ends.back() - start + 2 * ends.size();
        }
        bool Close() override { return true; }

    private:
        // Refers to the store's Bytes, so the file must not outlive its store.
        std::uint64_t& bytes_;
    };
};

}  // namespace redere6
