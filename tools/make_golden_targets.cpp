// Writes the targets of the whole-run golden folders, one folder per case:
//   FOLDER/<case>/<target file>   the target
//   FOLDER/<case>/options         its redere6-cli options, one a line
// scripts/rebase-golden runs redere6-cli on each to rewrite tests/data/golden/<case>/.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/support/GoldenTargets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-golden-targets FOLDER\n";
        return 2;
    }
    try {
        for (const testsupport::GoldenTarget& golden : testsupport::GoldenTargets()) {
            const std::filesystem::path folder = std::filesystem::path(argv[1]) / golden.caseName;
            std::filesystem::create_directories(folder);
            golden.target.Save((folder / golden.fileName).string());
            std::ofstream options(folder / "options", std::ios::binary);
            for (const std::string& option : golden.options) options << option << '\n';
            if (!options) throw std::runtime_error("cannot write " + (folder / "options").string());
        }
    } catch (const std::exception& e) {
        std::cerr << "make-golden-targets: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
