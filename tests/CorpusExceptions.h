#pragma once

// The known differences between corpus programs and their original sources, as a ratchet: each
// difference a test finds must be covered by an entry, and each entry must still cover one.

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CorpusException {
    std::string_view Program;  // the program's path in the corpus
    std::string_view Where;    // a project key, or an object of the program
    std::string_view Reason;   // why the program differs from its source there
};

inline std::string ExceptionText(const CorpusException& entry) {
    return std::string(entry.Program) + ", " + std::string(entry.Where) + ": " + std::string(entry.Reason);
}

// One test's table of exceptions, with the entries its run has used.
class CorpusExceptions {
public:
    explicit CorpusExceptions(std::span<const CorpusException> entries)
        : entries_(entries), used_(entries.size(), false) {}

    // Whether an entry covers this difference; the entry counts as used.
    bool Covers(std::string_view program, std::string_view where, std::string_view reason) {
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            const CorpusException& entry = entries_[k];
            if (entry.Program == program && entry.Where == where && entry.Reason == reason) {
                used_[k] = true;
                return true;
            }
        }
        return false;
    }

    // The reason of the entry for this place, whatever it is; the entry counts as used. For
    // differences whose cause the test cannot tell, so the table names it.
    std::optional<std::string_view> ReasonFor(std::string_view program, std::string_view where) {
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            if (entries_[k].Program == program && entries_[k].Where == where) {
                used_[k] = true;
                return entries_[k].Reason;
            }
        }
        return std::nullopt;
    }

    // A failure for each entry that covered no difference of the run.
    void ExpectEveryEntryUsed() const {
        for (std::size_t k = 0; k < entries_.size(); ++k)
            if (!used_[k]) ADD_FAILURE() << "exception no longer needed: " << ExceptionText(entries_[k]);
    }

private:
    std::span<const CorpusException> entries_;
    std::vector<bool> used_;
};
