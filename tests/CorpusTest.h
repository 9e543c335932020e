#pragma once

#include <gtest/gtest.h>

#include "tests/corpus/CorpusPrograms.h"

// Tests over the shared corpus of real programs; they skip when the corpus is absent.
class CorpusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testcorpus::CorpusFolder().empty()) GTEST_SKIP() << "the shared corpus is absent";
    }
};
