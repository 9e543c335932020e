#include "platform/FileStore.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace redere6 {

std::string OneLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\r') out += "<CR>";
        else if (c == '\n') out += "<LF>";
        else if (c != '\0') out.push_back(c);
    }
    return out;
}

namespace {

void AppendLine(std::string& sink, std::string_view line) {
    sink += OneLine(line);
    sink += "\r\n";
}

class DiskTextFile final : public TextFile {
public:
    explicit DiskTextFile(std::FILE* file) : file_(file) {}
    ~DiskTextFile() override { Close(); }
    void WriteLine(std::string_view line) override {
        buffer_.clear();
        AppendLine(buffer_, line);
        if (file_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
    }
    bool Close() override {
        if (!file_) return !failed_;
        if (std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
        return !failed_;
    }

private:
    std::FILE* file_;
    std::string buffer_;
    bool failed_ = false;
};

class MemoryTextFile final : public TextFile {
public:
    explicit MemoryTextFile(std::string& sink) : sink_(sink) {}
    void WriteLine(std::string_view line) override { AppendLine(sink_, line); }
    bool Close() override { return true; }

private:
    std::string& sink_;
};

}  // namespace

bool DiskFileStore::MakeFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

std::unique_ptr<TextFile> DiskFileStore::Open(const std::string& path, Mode mode) {
    std::FILE* file = std::fopen(path.c_str(), mode == Mode::Create ? "wb" : "ab");
    if (!file) return nullptr;
    return std::make_unique<DiskTextFile>(file);
}

bool MemoryFileStore::MakeFolders(const std::string&) { return true; }

std::unique_ptr<TextFile> MemoryFileStore::Open(const std::string& path, Mode mode) {
    if (refused_.count(path)) return nullptr;
    std::string& sink = files_[path];
    if (mode == Mode::Create) sink.clear();
    return std::make_unique<MemoryTextFile>(sink);
}

}  // namespace redere6
