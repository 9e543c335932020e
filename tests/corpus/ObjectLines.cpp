/*
 * Reads and compares the Object lines of original and rebuilt files. ObjectValues collects the
 * values of lines keyed Object. ParseObjectValue splits a value into GUID, version and file, in
 * either the quoted or the unquoted syntax. CompareObjectLines pairs each original line with the
 * first unused rebuilt line naming the same file. It counts the line as equal or exact, or records
 * it as unread, missing or different. Rebuilt lines left unpaired become extras. ObjectLineTally
 * collects the counts and differences, and Add merges tallies.
 */
#include "tests/corpus/ObjectLines.h"

#include <algorithm>

#include "tests/corpus/FormFile.h"

namespace testcorpus {

namespace {

// A CR is trimmed only from the end, which lets CR LF lines parse.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::string Unquoted(std::string_view text) {
    text = Trim(text);
    // Quotes are removed only when they stand at both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

}  // namespace

std::optional<ComponentReference> ParseObjectValue(std::string_view value) {
    value = Trim(value);
    // The value splits at its first semicolon. A value without one is not read at all.
    const std::size_t semicolon = value.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    const std::string reference = Unquoted(value.substr(0, semicolon));
    // {GUID}#version#lcid
    if (reference.size() < 2 || reference.front() != '{') return std::nullopt;
    const std::size_t close = reference.find('}');
    // For "{ABC}#1.0#0": close is 4, the '#' stands at 5, and the next '#' is found at 9. That
    // gives the GUID "ABC" and the version "1.0". The text after the second '#' is not kept.
    if (close == std::string::npos || close + 1 >= reference.size() || reference[close + 1] != '#') return std::nullopt;
    const std::size_t lcid = reference.find('#', close + 2);
    if (lcid == std::string::npos) return std::nullopt;
    // Written keeps the whole trimmed value, the file part included.
    return ComponentReference{reference.substr(1, close - 1), reference.substr(close + 2, lcid - close - 2),
                              Unquoted(value.substr(semicolon + 1)), std::string(value)};
}

std::vector<std::string> ObjectValues(std::string_view fileBytes) {
    std::vector<std::string> values;
    std::size_t start = 0;
    while (start < fileBytes.size()) {
        std::size_t end = fileBytes.find('\n', start);
        if (end == std::string_view::npos) end = fileBytes.size();
        const std::string_view line = fileBytes.substr(start, end - start);
        // A last line without a newline is still read, because `end` becomes the size.
        start = end + 1;
        const std::size_t equals = line.find('=');
        // The key must be exactly "Object", letter case included. Blanks around it are trimmed.
        if (equals != std::string_view::npos && Trim(line.substr(0, equals)) == "Object")
            values.emplace_back(Trim(line.substr(equals + 1)));
    }
    return values;
}

void ObjectLineTally::Add(const ObjectLineTally& other) {
    Original += other.Original;
    Equal += other.Equal;
    Exact += other.Exact;
    // Differences are appended in their order, after those already held.
    Differences.insert(Differences.end(), other.Differences.begin(), other.Differences.end());
}

void CompareObjectLines(const std::vector<std::string>& original, const std::vector<std::string>& rebuilt,
                        const std::string& where, ObjectLineTally& tally) {
    std::vector<std::optional<ComponentReference>> rebuiltReferences;
    for (const std::string& value : rebuilt) rebuiltReferences.push_back(ParseObjectValue(value));
    // `matched` stops one rebuilt line from answering two originals. Duplicate lines for one file
    // therefore pair off in order.
    std::vector<bool> matched(rebuilt.size(), false);
    for (const std::string& value : original) {
        ++tally.Original;
        const auto reference = ParseObjectValue(value);
        if (!reference) {
            tally.Differences.push_back(
                {ObjectLineDifference::Kind::Unread, where, "original line not read: " + value, {}});
            continue;
        }
        const std::string place = where + " " + reference->File;
        std::size_t k = 0;
        while (k < rebuilt.size() &&
               (matched[k] || !rebuiltReferences[k] || !SameWithoutCase(rebuiltReferences[k]->File, reference->File)))
            ++k;
        if (k == rebuilt.size()) {
            tally.Differences.push_back({ObjectLineDifference::Kind::Missing, place, "missing: original " + value, {}});
            continue;
        }
        matched[k] = true;
        const ComponentReference& found = *rebuiltReferences[k];
        // GUIDs are compared ignoring case, and versions exactly. The part after the version's '#'
        // is not compared.
        if (!SameWithoutCase(found.Guid, reference->Guid) || found.Version != reference->Version) {
            tally.Differences.push_back(
                {ObjectLineDifference::Kind::Different, place, "original " + value + ", rebuilt " + rebuilt[k], found});
            continue;
        }
        ++tally.Equal;
        // Exact needs byte-equal values, so a line differing only in quoting or spacing counts as
        // Equal but not Exact.
        if (rebuilt[k] == value) ++tally.Exact;
    }
    for (std::size_t k = 0; k < rebuilt.size(); ++k) {
        if (matched[k]) continue;
        // A rebuilt line that did not parse is placed under its whole text instead of a file name.
        const std::string file = rebuiltReferences[k] ? rebuiltReferences[k]->File : rebuilt[k];
        tally.Differences.push_back({ObjectLineDifference::Kind::Extra, where + " " + file,
                                     "extra: rebuilt " + rebuilt[k], rebuiltReferences[k]});
    }
}

}  // namespace testcorpus
