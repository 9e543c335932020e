#pragma once

// Temporary folders with entries planted where a run writes: links, FIFOs, folders.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace testplant {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder (or another), removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const fs::path& base = fs::temp_directory_path()) {
        std::string pattern = (base / "redere6-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The bytes of a regular file; empty for anything else (reading a FIFO would wait for a writer).
inline std::string ReadFile(const std::string& path) {
    if (!IsRegularFile(path)) return {};
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file below a folder (links not followed) with its bytes: to see that nothing changed.
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        files[it->path().string()] = it->is_regular_file() ? ReadFile(it->path().string()) : std::string("<other>");
    return files;
}

// Leaves in an output folder what an earlier run, and a hand that wants to reach outside, may
// have left there: empty files of a failed run (a report and a form the next target lacks), links
// to a file and a folder outside and a second name of the file outside.
inline void PlantStaleOutput(const std::string& folder, const std::string& outsideFile,
                             const std::string& outsideFolder) {
    fs::create_directories(folder);
    WriteFile(folder + "/frmGone.frm", "");
    WriteFile(folder + "/prog.txt", "");
    fs::create_symlink(outsideFile, folder + "/Form1.frm");
    fs::create_symlink(outsideFile, folder + "/linked.frx");
    fs::create_directory_symlink(outsideFolder, folder + "/folderlink");
    fs::create_hard_link(outsideFile, folder + "/second.bas");
}

// Keeps a FIFO's reading end open and drained while it lives, so that a writer that opens the
// FIFO blocking, or fills it, never waits: a test over a FIFO cannot hang, even on faulty code.
class FifoDrain {
public:
    explicit FifoDrain(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        thread_ = std::thread([this] {
            char buffer[4096];
            while (!stop_) {
                pollfd wait{fd_, POLLIN, 0};
                if (::poll(&wait, 1, 10) > 0 && ::read(fd_, buffer, sizeof buffer) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~FifoDrain() {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    FifoDrain(const FifoDrain&) = delete;
    FifoDrain& operator=(const FifoDrain&) = delete;
    bool Open() const { return fd_ >= 0; }

private:
    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace testplant
