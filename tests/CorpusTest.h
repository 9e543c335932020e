#pragma once

#include <gtest/gtest.h>

#include "tests/corpus/CorpusPrograms.h"

#include <string>

// The extension of a rebuilt file by its object's key in the project file.
inline std::string RebuiltExtension(const std::string& kind) {
    if (kind == "Module") return ".bas";
    if (kind == "Class") return ".cls";
    if (kind == "UserControl") return ".ctl";
    if (kind == "PropertyPage") return ".pag";
    if (kind == "UserDocument") return ".dob";
    return ".frm";
}

// Tests over the shared corpus of real programs; they skip when the corpus is absent.
class CorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testcorpus::CorpusFolder().empty()) GTEST_SKIP() << "the shared corpus is absent";
    }
};
