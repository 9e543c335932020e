// Writes one seed of the decoder fuzzer for each case of the golden decoder case files
// (tests/data/decoder/*.in): the fuzzer's choice byte, then the case's bytes as the procedure.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/probe/HexBytes.h"

namespace {

namespace fs = std::filesystem;

// Object Details at its most detailed, the datum kept, the full script; the procedure is as
// long as the case, so that a case cut off stays cut off.
constexpr std::uint8_t kChoice = 3 | 4 | (2 << 3);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-decoder-seeds CASE_FOLDER SEED_FOLDER\n");
        return 2;
    }
    try {
        std::vector<fs::path> caseFiles;
        for (const auto& entry : fs::directory_iterator(argv[1]))
            if (entry.path().extension() == ".in") caseFiles.push_back(entry.path());
        std::sort(caseFiles.begin(), caseFiles.end());
        fs::create_directories(argv[2]);
        for (const fs::path& file : caseFiles) {
            const auto cases = probe::ParseCaseFile(ReadFile(file));
            for (std::size_t i = 0; i < cases.size(); ++i) {
                const fs::path seed = fs::path(argv[2]) / (file.stem().string() + "-" + std::to_string(i + 1));
                std::ofstream out(seed, std::ios::binary);
                out.put(static_cast<char>(kChoice));
                out.write(reinterpret_cast<const char*>(cases[i].data()),
                          static_cast<std::streamsize>(cases[i].size()));
                if (!out) throw std::runtime_error("cannot write " + seed.string());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-decoder-seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
