/*
 * Compares an original form file's parsed tree with a rebuilt one in three ways. CompareTrees
 * walks both trees by position and reports only the first node whose kind, name or index differ,
 * or whose child list is longer on one side. CompareExternalNodes pairs sibling controls by key
 * and tallies those whose kind does not start with "VB.". ComparePairs compares the property
 * values of the root and of every intrinsic control, found in the rebuilt tree by key, into a
 * PairTally. There a pair is equal exactly or by one named rule, an unequal pair gets a difference
 * class, and ReasonOf gives each rule and class its sentence; one FrxCache per ComparePairs call
 * serves all pairs.
 */
#include "tests/corpus/FormComparison.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace testcorpus {

namespace {

// The kind, one blank, then the key.
std::string NodeText(const FormNode& node) { return node.Kind + " " + node.Key(); }

// The node itself plus every descendant at any depth; CompareTrees reports it as the size of the
// original tree.
int CountNodes(const FormNode& node) {
    int count = 1;
    for (const FormNode& child : node.Children) count += CountNodes(child);
    return count;
}

// The walk stops at the first difference: once differ sets out.Equal false, the loop condition and
// the check after it end every caller's work, so FirstDifference keeps that one message. here is
// the keys from the root down, joined by slashes.
void CompareNodes(const FormNode& original, const FormNode& rebuilt, const std::string& path, TreeComparison& out) {
    const std::string here = path.empty() ? original.Key() : path + "/" + original.Key();
    const auto differ = [&](const std::string& what) {
        out.Equal = false;
        out.FirstDifference = here + ": " + what;
    };
    // A node whose kind, name or index differ is reported without walking its children.
    if (original.Kind != rebuilt.Kind || original.Name != rebuilt.Name || original.Index != rebuilt.Index)
        return differ("original " + NodeText(original) + ", rebuilt " + NodeText(rebuilt));
    // Children are paired by place, not by key, so a control inserted early makes the next pair
    // differ and that is the one reported.
    const std::size_t shared = std::min(original.Children.size(), rebuilt.Children.size());
    for (std::size_t k = 0; k < shared && out.Equal; ++k)
        CompareNodes(original.Children[k], rebuilt.Children[k], here, out);
    if (!out.Equal) return;
    // Reached only when every shared pair was equal. With 5 original children and 3 rebuilt,
    // shared is 3 and the message names original child 3 "and 1 more" (5 - 3 - 1).
    if (original.Children.size() > shared)
        differ("the rebuilt node lacks " + NodeText(original.Children[shared]) + " and " +
               std::to_string(original.Children.size() - shared - 1) + " more");
    else if (rebuilt.Children.size() > shared)
        differ("the rebuilt node has " + NodeText(rebuilt.Children[shared]) + " beyond the original's children");
}

// rfind at position 0 is a starts-with test: any kind not beginning "VB." counts as a library
// control.
bool IsExternal(const FormNode& node) { return node.Kind.rfind("VB.", 0) != 0; }

// The external nodes below a node that has no counterpart: each is missing.
void CountMissingExternals(const FormNode& node, const std::string& path, ExternalNodeTally& tally) {
    // Every external descendant at any depth is counted and listed; the recursion also passes
    // through intrinsic children, which may hold external ones.
    for (const FormNode& child : node.Children) {
        if (IsExternal(child)) {
            ++tally.Nodes;
            tally.Differences.push_back(path + "/" + child.Key() + ": the rebuilt tree lacks " + NodeText(child));
        }
        CountMissingExternals(child, path + "/" + child.Key(), tally);
    }
}

// Only a Plain value whose whole text parses as a double: "376.000" gives 376, while "376 " or
// "+5" give nothing; an empty text is refused before from_chars.
std::optional<double> NumberOf(const FormValue& value) {
    if (value.Type != FormValue::Kind::Plain || value.Text.empty()) return std::nullopt;
    double number = 0;
    const char* end = value.Text.data() + value.Text.size();
    const auto [stop, error] = std::from_chars(value.Text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// A colour written &H...& (the closing & may be left out).
std::optional<std::uint32_t> ColourOf(const FormValue& value) {
    std::string_view text = value.Text;
    // At least three characters, so that something is left after "&H"; "&H&" is refused at the
    // emptiness check below, once its & is taken off.
    if (value.Type != FormValue::Kind::Plain || text.size() < 3 || text.substr(0, 2) != "&H") return std::nullopt;
    text.remove_prefix(2);
    if (text.back() == '&') text.remove_suffix(1);
    // Up to 8 hex digits fit a uint32. "&HFF00&" and "&H0000FF00" both give 0xFF00, which is how
    // colours written without leading zeros compare equal.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t colour = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), colour, 16);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return colour;
}

using FrxCache = std::map<std::string, std::optional<std::string>>;

// The bytes of the .frx an original reference points into, when the corpus holds it.
std::optional<std::string_view> OriginalFrx(const FormValue& original, const PictureSources& pictures,
                                            FrxCache& frxCache) {
    // A reference that holds its text inline has no entry to read.
    if (original.Type != FormValue::Kind::FrxReference || original.FrxHoldsText) return std::nullopt;
    auto cached = frxCache.find(original.Text);
    // The cache is keyed by the reference text and also keeps a failed lookup as nullopt, so a
    // .frx that the corpus lacks is asked for once per ComparePairs call.
    if (cached == frxCache.end()) cached = frxCache.emplace(original.Text, pictures.OriginalFrx(original.Text)).first;
    if (!cached->second) return std::nullopt;
    // The view points into the string held in the map; std::map nodes do not move, so it stays
    // valid while frxCache lives.
    return std::string_view(*cached->second);
}

// The picture an original .frx reference points at, when the .frx and a picture entry are there.
std::optional<std::string_view> OriginalPicture(const FormValue& original, const PictureSources& pictures,
                                                FrxCache& frxCache) {
    const auto frx = OriginalFrx(original, pictures, frxCache);
    return frx ? FrxPicture(*frx, original.FrxOffset) : std::nullopt;
}

// A text as a property line writes it on one line: CR and LF shown as <CR> and <LF>, NUL dropped.
std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r')
            line += "<CR>";
        else if (c == '\n')
            line += "<LF>";
        else if (c != '\0')
            line += c;
    }
    return line;
}

// Two list items hold the same value: the same text, or texts of the same number (ItemData).
bool SameItem(std::string_view a, std::string_view b) {
    // Identical texts are the same; otherwise both must parse whole as numbers, so "1" and "1.0"
    // match, while an empty text or a non-number matches only an identical text.
    if (a == b) return true;
    const auto number = [](std::string_view text) -> std::optional<double> {
        double value = 0;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
        return value;
    };
    const auto x = number(a), y = number(b);
    return x && y && *x == *y;
}

bool IsListProperty(std::string_view name) {
    return SameWithoutCase(name, "List") || SameWithoutCase(name, "ItemData");
}

// A reference or an empty text never names a file; otherwise the file that pictures resolves the
// text to must hold exactly the picture bytes.
bool NamesExportedPicture(const FormValue& rebuilt, std::string_view picture, const PictureSources& pictures) {
    if (rebuilt.Type == FormValue::Kind::FrxReference || rebuilt.Text.empty()) return false;
    const auto file = pictures.RebuiltFile(rebuilt.Text);
    return file && *file == picture;
}

// One property pair: the original root node gives the form's scale for the Scale lines.
struct Pair {
    // The references tie a Pair to the caller's values and nodes; it is built for one call and
    // must not outlive them. AtRoot is true for the form's own node, the only one the Scale and
    // UserControl attribute cases apply to.
    std::string_view Name;
    const FormValue& Original;
    const FormValue* Rebuilt;  // null when the rebuilt node lacks the property
    const FormNode& OriginalRoot;
    bool AtRoot;
    std::string_view Kind;  // the original node's kind ("VB.ListBox")
};

// A form file the IDE saved at 12 twips a pixel (120 DPI): its client measures are multiples of 12,
// and not all of them multiples of 15 as at 96 DPI.
bool IsDesignAt120Dpi(const FormNode& root) {
    // All four client measures must be present and numeric. ClientWidth 4788 (12 × 399, but 319.2
    // × 15) with the rest multiples of 12 reads as 120 DPI; a form whose four measures are all
    // multiples of 60 fits both grids and does not.
    bool allTwelfths = true, allFifteenths = true;
    for (const std::string_view name : {"ClientHeight", "ClientWidth", "ClientLeft", "ClientTop"}) {
        const FormValue* value = root.Find(name);
        const auto twips = value ? NumberOf(*value) : std::nullopt;
        if (!twips) return false;
        allTwelfths = allTwelfths && std::fmod(*twips, 12) == 0;
        allFifteenths = allFifteenths && std::fmod(*twips, 15) == 0;
    }
    return allTwelfths && !allFifteenths;
}

// The measures the 120 DPI rule may excuse, names compared without case.
bool IsMeasure(std::string_view name) {
    for (const std::string_view measure : {"Left", "Top", "Width", "Height", "ScaleHeight", "ScaleWidth"})
        if (SameWithoutCase(name, measure)) return true;
    return false;
}

// A control's measure of a form saved at 120 DPI, which the IDE there holds on its own pixel grid:
// the rebuilt twips of 15 a pixel less than 20 apart (a place snapped to the grid of 12; an inner size
// whose four border pixels count 12 twips each, its outer size rounded to whole pixels of 15), or a
// picture's own size in the same pixels.
bool SamePlaceAt120Dpi(const Pair& pair) {
    // Only controls below the root, with both values numeric and the original on the grid of 12.
    // Original 1212 and rebuilt 1215 are 3 apart and pass; original 1200 and rebuilt 1500 are 300
    // apart but both 100 pixels (1200/12 == 1500/15) and pass too.
    if (pair.AtRoot || !pair.Rebuilt || !IsMeasure(pair.Name) || !IsDesignAt120Dpi(pair.OriginalRoot)) return false;
    const auto original = NumberOf(pair.Original);
    const auto rebuilt = NumberOf(*pair.Rebuilt);
    if (!original || !rebuilt || std::fmod(*original, 12) != 0) return false;
    return std::fabs(*original - *rebuilt) < 20 || *original / 12 == *rebuilt / 15;
}

// One item of a list box in MS Sans Serif 8: 13 pixels of 15 twips.
constexpr double kItemTwips = 195;

// The checks run in order and the first that holds names the class, so a missing line whose
// original .frx is absent is classed not-in-corpus rather than missing.
std::string_view DifferenceClassOf(const Pair& pair, std::optional<std::string_view> picture,
                                   const PictureSources& pictures) {
    if (picture && picture->empty() && (!pair.Rebuilt || !pictures.RebuiltFile(pair.Rebuilt->Text)))
        return difference::kEmptyPicture;
    if (pair.Original.Type == FormValue::Kind::FrxReference && !pictures.OriginalFrx(pair.Original.Text))
        return difference::kFrxNotInCorpus;
    if (!pair.Rebuilt && pair.AtRoot && IsUserControlAttribute(pair.OriginalRoot, pair.Name))
        return difference::kUserControlAttribute;
    if (!pair.Rebuilt) return difference::kMissing;
    const auto original = NumberOf(pair.Original);
    const auto rebuilt = NumberOf(*pair.Rebuilt);
    // With ScaleMode "3", ClientHeight 3600, original ScaleHeight 300 (3600/12) and rebuilt 240
    // (3600/15), the difference is put down to the design DPI.
    if (pair.AtRoot && original && rebuilt &&
        (SameWithoutCase(pair.Name, "ScaleHeight") || SameWithoutCase(pair.Name, "ScaleWidth"))) {
        const FormValue* mode = pair.OriginalRoot.Find("ScaleMode");
        const FormValue* client =
            pair.OriginalRoot.Find(SameWithoutCase(pair.Name, "ScaleHeight") ? "ClientHeight" : "ClientWidth");
        const auto twips = client ? NumberOf(*client) : std::nullopt;
        if (mode && mode->Text == "3" && twips && std::fabs(*original - *twips / 12) < 1 &&
            std::fabs(*rebuilt - *twips / 15) < 0.0006)
            return difference::kDesignDpiScale;
    }
    // Comparing an optional<double> with a number tests that it is engaged and equal, so only
    // texts reading exactly 7.8 and 8.25 qualify.
    if (SameWithoutCase(pair.Name, "Font.Size") && original == 7.8 && rebuilt == 8.25)
        return difference::kDesignDpiFontSize;
    const bool listBox = pair.Kind == "VB.ListBox" || pair.Kind == "VB.FileListBox" || pair.Kind == "VB.DirListBox";
    // A list box whose rebuilt height is lower by less than one item: original 2000 and rebuilt
    // 1950 qualify, while rebuilt 1800 (200 lower) is simply different.
    if (listBox && SameWithoutCase(pair.Name, "Height") && original && rebuilt && *rebuilt < *original &&
        *original - *rebuilt < kItemTwips)
        return difference::kIntegralHeight;
    // A weight other than 400 or 700 that comes back as 400, such as 600; an original 800 rebuilt
    // as 700 falls through to different.
    if (SameWithoutCase(pair.Name, "Font.Weight") && original && rebuilt && *original != 400 && *original != 700 &&
        *rebuilt == 400)
        return difference::kFontWeight;
    return difference::kDifferent;
}

// Counts one pair: equal by the rules given, or in its difference class with a line saying why.
// `explained` names the class found before, when the pair's value told it.
void Record(const Pair& pair, bool equal, const std::vector<std::string_view>& rules,
            std::optional<std::string_view> picture, const PictureSources& pictures, const std::string& where,
            const std::string& rebuiltText, PairTally& tally, std::string_view explained = {}) {
    // Exact counts equal pairs with no rule; a pair equal under two rules (name case and another)
    // adds to both in ByRule but once to Equal.
    ++tally.Pairs;
    if (equal) {
        ++tally.Equal;
        if (rules.empty()) ++tally.Exact;
        for (const std::string_view applied : rules) ++tally.ByRule[std::string(applied)];
        return;
    }
    // explained overrides the computed class only for an unequal pair.
    const std::string_view which = explained.empty() ? DifferenceClassOf(pair, picture, pictures) : explained;
    ++tally.ByClass[std::string(which)];
    tally.Differences.push_back(where + ": " + std::string(pair.Name) + ": original " + pair.Original.Written +
                                ", rebuilt " + rebuiltText + " [" + std::string(which) + "]");
}

// The kind of entry an original reference names, as the figures count it.
std::pair<FrxEntryKind, std::string> EntryKindOf(const Pair& pair, bool picture) {
    // The picture flag comes first; List and ItemData read the same entry kind but are counted
    // under different names.
    if (picture) return {FrxEntryKind::Picture, "pictures"};
    if (SameWithoutCase(pair.Name, "List")) return {FrxEntryKind::List, "lists"};
    if (SameWithoutCase(pair.Name, "ItemData")) return {FrxEntryKind::List, "item data"};
    return {FrxEntryKind::Text, "texts"};
}

// Whether the rebuilt reference names an entry that equals the original's byte for byte; counted
// by kind.
bool SameEntry(const Pair& pair, bool picture, const PictureSources& pictures, FrxCache& frxCache, PairTally& tally) {
    // Callers pass only pairs whose rebuilt value names an entry, since pair.Rebuilt is
    // dereferenced below. Entries counts readable originals, EntriesEqual the ones whose rebuilt
    // entry has the same bytes, at whatever offset.
    const auto [kind, kindName] = EntryKindOf(pair, picture);
    const auto frx = OriginalFrx(pair.Original, pictures, frxCache);
    const auto original = frx ? FrxEntryBytes(*frx, pair.Original.FrxOffset, kind) : std::nullopt;
    if (!original) return false;
    ++tally.Entries[kindName];
    const auto rebuiltFile = pictures.RebuiltFile(pair.Rebuilt->Text);
    const auto rebuilt = rebuiltFile ? FrxEntryBytes(*rebuiltFile, pair.Rebuilt->FrxOffset, kind) : std::nullopt;
    if (!rebuilt || *rebuilt != *original) return false;
    ++tally.EntriesEqual[kindName];
    return true;
}

// An original entry that the rebuilt property does not name an entry for: counted, never equal. A
// UserControl attribute's entry is not counted: the form data does not hold it.
void CountUnnamedEntry(const Pair& pair, bool picture, const PictureSources& pictures, FrxCache& frxCache,
                       PairTally& tally) {
    // Adds to Entries but never to EntriesEqual, so the share of equal entries falls. A value that
    // is no entry reference counts nothing, since OriginalFrx gives nothing for it.
    if (pair.AtRoot && IsUserControlAttribute(pair.OriginalRoot, pair.Name)) return;
    const auto [kind, kindName] = EntryKindOf(pair, picture);
    const auto frx = OriginalFrx(pair.Original, pictures, frxCache);
    if (frx && FrxEntryBytes(*frx, pair.Original.FrxOffset, kind)) ++tally.Entries[kindName];
}

// A companion-file reference that points at an entry rather than holding its text inline.
bool NamesEntry(const FormValue* value) {
    return value && value->Type == FormValue::Kind::FrxReference && !value->FrxHoldsText;
}

// When both sides name entries, the entries are compared; otherwise, with a rebuilt value present,
// the rules are tried in order, and the first that holds makes the pair equal, so a pair gets at
// most one rule besides name case.
void ComparePair(const Pair& pair, const PictureSources& pictures, const std::string& where, FrxCache& frxCache,
                 PairTally& tally, bool foundByCase) {
    const auto picture = OriginalPicture(pair.Original, pictures, frxCache);
    std::vector<std::string_view> rules;
    if (foundByCase) rules.push_back(rule::kNameCase);
    bool equal = false;
    std::string_view explained;
    if (NamesEntry(&pair.Original) && NamesEntry(pair.Rebuilt)) {
        // Entry equality first; an identical reference written the same way may then make the pair
        // exactly equal, with no rule.
        equal = SameEntry(pair, picture.has_value(), pictures, frxCache, tally);
        const auto frx = OriginalFrx(pair.Original, pictures, frxCache);
        const auto rebuiltFile = pictures.RebuiltFile(pair.Rebuilt->Text);
        // The same reference into the same bytes, or into no file on either side, is the same value
        // written the same way, an entry the comparer cannot read whole included.
        const bool sameBytes = frx && rebuiltFile && pair.Original.FrxOffset <= frx->size() &&
                               frx->substr(pair.Original.FrxOffset) ==
                                   std::string_view(*rebuiltFile)
                                       .substr(std::min<std::size_t>(pair.Rebuilt->FrxOffset, rebuiltFile->size()));
        // Identical references count as exact only when their bytes from the offset on agree or
        // neither file is there; otherwise equal bytes count under the same-entry rule.
        if (pair.Original == *pair.Rebuilt && (sameBytes || (!frx && !rebuiltFile)))
            equal = true;
        else if (equal)
            rules.push_back(rule::kSameEntry);
        // Only a text entry is tried: if its text with the CRs put back is the rebuilt entry's
        // text, an unequal pair is classed as lost CRs.
        const auto lostCr = frx && !picture ? FrxTextLostCr(*frx, pair.Original.FrxOffset) : std::nullopt;
        if (lostCr && rebuiltFile && FrxText(*rebuiltFile, pair.Rebuilt->FrxOffset) == *lostCr)
            explained = difference::kFrxLostCr;
    } else if (pair.Rebuilt) {
        // The original's entry, if it names one, is counted here because the rebuilt side writes
        // the value inline.
        CountUnnamedEntry(pair, picture.has_value(), pictures, frxCache, tally);
        const auto frx = picture ? std::nullopt : OriginalFrx(pair.Original, pictures, frxCache);
        const auto text = frx ? FrxText(*frx, pair.Original.FrxOffset) : std::nullopt;
        // The CR-restored reading is tried only when FrxText cannot read the entry as it stands.
        const auto lostCr = frx && !text ? FrxTextLostCr(*frx, pair.Original.FrxOffset) : std::nullopt;
        if (lostCr && pair.Rebuilt->Type == FormValue::Kind::Text && OneLine(*lostCr) == pair.Rebuilt->Text)
            explained = difference::kFrxLostCr;
        if (pair.Original == *pair.Rebuilt) {
            equal = true;
        } else if (const auto a = NumberOf(pair.Original), b = NumberOf(*pair.Rebuilt); a && b && *a == *b) {
            equal = true;
            rules.push_back(rule::kSameNumber);
        } else if (SamePlaceAt120Dpi(pair)) {
            equal = true;
            rules.push_back(rule::kDesignDpiTwips);
        } else if (const auto c = ColourOf(pair.Original), d = ColourOf(*pair.Rebuilt); c && d && *c == *d) {
            equal = true;
            rules.push_back(rule::kSameColour);
        } else if (picture && !picture->empty() && NamesExportedPicture(*pair.Rebuilt, *picture, pictures)) {
            equal = true;
            rules.push_back(rule::kExportedPicture);
        } else if (text && pair.Rebuilt->Type == FormValue::Kind::Text && OneLine(*text) == pair.Rebuilt->Text) {
            equal = true;
            rules.push_back(rule::kFrxText);
        }
    }
    // Without a rebuilt value the original entry is still counted, and Record classes the pair
    // through DifferenceClassOf.
    if (!pair.Rebuilt) CountUnnamedEntry(pair, picture.has_value(), pictures, frxCache, tally);
    Record(pair, equal, rules, picture, pictures, where, pair.Rebuilt ? pair.Rebuilt->Written : "(none)", tally,
           explained);
}

// A List or ItemData that the original keeps in its .frx, against the rebuilt node's lines of that
// name, one per item; the items are counted place by place.
void CompareListPair(const Pair& pair, const FormNode* rebuilt, const PictureSources& pictures,
                     const std::string& where, FrxCache& frxCache, PairTally& tally) {
    // Every rebuilt line of that name, case ignored, in file order; the first stands in as the
    // rebuilt value for counting and classing.
    std::vector<const FormValue*> lines;
    if (rebuilt)
        for (const auto& [name, value] : rebuilt->Properties)
            if (SameWithoutCase(name, pair.Name)) lines.push_back(&value);
    const Pair listPair{pair.Name,         pair.Original, lines.empty() ? nullptr : lines.front(),
                        pair.OriginalRoot, pair.AtRoot,   pair.Kind};
    CountUnnamedEntry(listPair, false, pictures, frxCache, tally);
    // One rebuilt line equal to the original reference is the same value written the same way.
    if (lines.size() == 1 && *lines.front() == pair.Original)
        return Record(listPair, true, {}, std::nullopt, pictures, where, lines.front()->Written, tally);
    const auto frx = OriginalFrx(pair.Original, pictures, frxCache);
    const auto items = frx ? FrxList(*frx, pair.Original.FrxOffset) : std::nullopt;
    const std::string rebuiltText = std::to_string(lines.size()) + " item lines";
    // Without the .frx or a readable list the pair is unequal and no items are counted.
    if (!items) return Record(listPair, false, {}, std::nullopt, pictures, where, rebuiltText, tally);

    // Items are compared place by place up to the longer side, and a place on one side only is a
    // difference. With 3 items in the .frx and 4 lines, the first three equal, ListItems grows by
    // 4, ListItemsEqual by 3, and the message names item 3 as original (none).
    const std::size_t places = std::max(items->size(), lines.size());
    std::string firstDifference;
    for (std::size_t k = 0; k < places; ++k) {
        const bool inBoth = k < items->size() && k < lines.size();
        if (inBoth && SameItem((*items)[k], lines[k]->Text)) {
            ++tally.ListItemsEqual;
            continue;
        }
        if (firstDifference.empty())
            firstDifference = "; item " + std::to_string(k) + ": original " +
                              (k < items->size() ? "\"" + (*items)[k] + "\"" : "(none)") + ", rebuilt " +
                              (k < lines.size() ? lines[k]->Written : "(none)");
    }
    tally.ListItems += static_cast<int>(places);
    // The list rule reaches ByRule only when every item matched.
    Record(listPair, firstDifference.empty(), {rule::kFrxList}, std::nullopt, pictures, where,
           rebuiltText + " (the .frx holds " + std::to_string(items->size()) + ")" + firstDifference, tally);
}

// rebuilt is null when no matching node was found; every original property is then recorded
// without a rebuilt value.
void CompareNodePairs(const FormNode& original, const FormNode* rebuilt, const FormNode& originalRoot, bool atRoot,
                      const PictureSources& pictures, const std::string& where, FrxCache& frxCache, PairTally& tally) {
    const std::string here = where + " " + original.Key();
    for (const auto& [name, value] : original.Properties) {
        if (name == "Index") continue;  // part of the node's key, compared with the tree
        // A List or ItemData kept as an entry goes item by item unless the rebuilt node also names
        // an entry for it, which the ordinary pair comparison handles.
        if (IsListProperty(name) && NamesEntry(&value) && !(rebuilt && NamesEntry(rebuilt->Find(name)))) {
            CompareListPair({name, value, nullptr, originalRoot, atRoot, original.Kind}, rebuilt, pictures, here,
                            frxCache, tally);
            continue;
        }
        const FormValue* exact = rebuilt ? rebuilt->FindExact(name) : nullptr;
        // The exact name is looked up first; when only Find matches, the pair counts under the
        // name-case rule.
        const FormValue* found = exact ? exact : rebuilt ? rebuilt->Find(name) : nullptr;
        ComparePair({name, value, found, originalRoot, atRoot, original.Kind}, pictures, here, frxCache, tally,
                    !exact && found);
    }
    if (!rebuilt) return;
    // Rebuilt lines that the original lacks, looked up through Find, are listed as extras; Index
    // is skipped on both sides.
    for (const auto& [name, value] : rebuilt->Properties) {
        if (name == "Index" || original.Find(name)) continue;
        ++tally.Extra;
        tally.Extras.push_back(here + ": " + name + " = " + value.Written);
    }
}

// Intrinsic descendants in pre-order at any depth; an external control is not collected, but its
// intrinsic children are.
void CollectIntrinsic(const FormNode& node, std::vector<const FormNode*>& nodes) {
    for (const FormNode& child : node.Children) {
        if (child.Kind.starts_with("VB.")) nodes.push_back(&child);
        CollectIntrinsic(child, nodes);
    }
}

// The pairs of a node whose kind has no property lines yet: counted by kind, not compared.
void CountNotDecoded(const FormNode& node, PairTally& tally) {
    // One per property line except Index, grouped by the node's kind.
    for (const auto& [name, value] : node.Properties)
        if (name != "Index") ++tally.NotDecoded[node.Kind];
}

// The control of that key anywhere below a node.
const FormNode* FindByKey(const FormNode& node, const std::string& key) {
    for (const FormNode& child : node.Children) {
        if (child.Key() == key) return &child;
        if (const FormNode* found = FindByKey(child, key)) return found;
    }
    return nullptr;
}

}  // namespace

// Siblings are paired by key (the first rebuilt child with it), not by place; an external child is
// equal when its counterpart has the same kind. Intrinsic children are not counted but are walked
// into, and a child without a counterpart has every external below it listed as lacking.
void CompareExternalNodes(const FormNode& original, const FormNode& rebuilt, const std::string& where,
                          ExternalNodeTally& tally) {
    for (const FormNode& child : original.Children) {
        const std::string path = where + "/" + child.Key();
        const auto found = std::find_if(rebuilt.Children.begin(), rebuilt.Children.end(),
                                        [&](const FormNode& node) { return node.Key() == child.Key(); });
        if (IsExternal(child)) {
            ++tally.Nodes;
            if (found != rebuilt.Children.end() && found->Kind == child.Kind)
                ++tally.Equal;
            else
                tally.Differences.push_back(path + ": original " + NodeText(child) + ", rebuilt " +
                                            (found == rebuilt.Children.end() ? "none" : NodeText(*found)));
        }
        if (found == rebuilt.Children.end())
            CountMissingExternals(child, path, tally);
        else
            CompareExternalNodes(child, *found, path, tally);
    }
}

// Nodes is the size of the original tree, whatever the rebuilt one holds.
TreeComparison CompareTrees(const FormNode& original, const FormNode& rebuilt) {
    TreeComparison out;
    out.Nodes = CountNodes(original);
    CompareNodes(original, rebuilt, "", out);
    return out;
}

// Only the root of a VB.UserControl has them, and names are matched with case.
bool IsUserControlAttribute(const FormNode& root, std::string_view name) {
    // Attributes of a UserControl's class that its form data has no property id for.
    static constexpr std::string_view kAttributes[] = {"CanGetFocus", "InvisibleAtRuntime", "ToolboxBitmap"};
    return root.Kind == "VB.UserControl" && std::ranges::find(kAttributes, name) != std::end(kAttributes);
}

// A linear search of the table; a name not in it gets the placeholder text.
std::string_view ReasonOf(std::string_view ruleOrClass) {
    struct Entry {
        std::string_view Name;
        std::string_view Reason;
    };
    static constexpr Entry kReasons[] = {
        {rule::kNameCase,
         "the IDE reads property names without regard to case (the IDE writes Charset, the rebuilt "
         "Font block CharSet)"},
        {rule::kSameNumber, "both texts read as the same number (376 and 376.000)"},
        {rule::kSameColour,
         "both &H texts read as the same colour (form-level colours are rebuilt without leading "
         "zeros)"},
        {rule::kExportedPicture,
         "the original points into its .frx; the rebuilt line names an exported file that "
         "holds the very picture bytes of that .frx entry"},
        {difference::kDesignDpiScale,
         "the form was designed at 12 twips a pixel (120 DPI), which the program does "
         "not keep; the rebuilt Scale lines convert the client size at 15"},
        {difference::kEmptyPicture, "the .frx entry holds no picture bytes, so no picture is exported or named"},
        {difference::kFontWeight, "the Font block's Weight line is written from the bold flag: 700 or 400"},
        {rule::kDesignDpiTwips,
         "the form file was saved at 12 twips a pixel (120 DPI) and the program keeps its controls at 15: the "
         "rebuilt value lies less than 20 twips from the original (a place snapped to the grid of 12; an inner "
         "size whose four border pixels count 12 twips each, its outer size rounded to whole pixels of 15), or "
         "is a picture's own size in the same pixels"},
        {difference::kIntegralHeight,
         "the program keeps a list box's height cut down to whole items, as IntegralHeight shows it at run "
         "time; the form file keeps the height it was drawn with"},
        {difference::kDesignDpiFontSize,
         "MS Sans Serif 8 is 13 pixels high at 120 DPI, which the IDE of a 120 DPI design writes as "
         "7.8; the program keeps the size of 96 DPI, 8.25"},
        {difference::kFrxLostCr,
         "the .frx text's length byte counts a CR before each LF, which the repository's line-ending "
         "conversion took out of the file; the rebuilt line holds the text with its CRs"},
        {difference::kFrxNotInCorpus,
         "the original names a .frx file that the corpus does not hold, so its picture cannot be "
         "compared"},
        {difference::kUserControlAttribute,
         "CanGetFocus, InvisibleAtRuntime and ToolboxBitmap have no id in a UserControl's property "
         "stream: the program keeps them elsewhere, so the rebuilt file has no line for them"},
        {rule::kFrxList,
         "the IDE keeps a List or ItemData in the .frx (a count word, a word, then each item's length "
         "word and bytes); the rebuilt file writes one line per item, and every item is the same"},
        {rule::kSameEntry,
         "both name a companion-file entry, and the rebuilt entry holds the original's bytes, header "
         "and counts included, wherever it stands in its file"},
        {rule::kFrxText,
         "the IDE keeps a multi-line text in the .frx (a length byte and the bytes); the rebuilt line "
         "holds the same text with CR and LF written <CR> and <LF>"},
        {difference::kNotDecoded,
         "the rebuilt file has no property lines for this kind yet: its pairs are counted apart and "
         "left out of the figures"},
        {difference::kMissing, "the rebuilt node lacks the property"},
        {difference::kDifferent, "the rebuilt value differs"},
    };
    for (const Entry& entry : kReasons)
        if (entry.Name == ruleOrClass) return entry.Reason;
    return "(no reason recorded)";
}

// Merges one file's tally into a total: counts and maps add up, and the difference and extra lists
// are appended in order.
void PairTally::Add(const PairTally& other) {
    Pairs += other.Pairs;
    Exact += other.Exact;
    Equal += other.Equal;
    for (const auto& [name, count] : other.ByRule) ByRule[name] += count;
    for (const auto& [name, count] : other.ByClass) ByClass[name] += count;
    Differences.insert(Differences.end(), other.Differences.begin(), other.Differences.end());
    Extra += other.Extra;
    Extras.insert(Extras.end(), other.Extras.begin(), other.Extras.end());
    for (const auto& [kind, count] : other.NotDecoded) NotDecoded[kind] += count;
    ListItems += other.ListItems;
    ListItemsEqual += other.ListItemsEqual;
    for (const auto& [kind, count] : other.Entries) Entries[kind] += count;
    for (const auto& [kind, count] : other.EntriesEqual) EntriesEqual[kind] += count;
}

// The root first, then its intrinsic descendants in pre-order; this is the set of nodes whose
// pairs ComparePairs compares.
std::vector<const FormNode*> ComparedNodes(const FormNode& root) {
    std::vector<const FormNode*> nodes{&root};
    CollectIntrinsic(root, nodes);
    return nodes;
}

void ComparePairs(const FormFile& original, const FormFile& rebuilt, const PictureSources& pictures,
                  const std::string& where, PairTally& tally, const KindDecoded& decoded) {
    // One cache for the whole file, so each original .frx is fetched at most once per call.
    FrxCache frxCache;
    const FormNode* rebuiltRoot = rebuilt.HasRoot ? &rebuilt.Root : nullptr;
    for (const FormNode* node : ComparedNodes(original.Root)) {
        const bool atRoot = node == &original.Root;
        // The root is always compared; other kinds the rebuilt file does not decode yet are
        // counted apart, and an empty decoded lets every kind through.
        if (!atRoot && decoded && !decoded(node->Kind)) {
            CountNotDecoded(*node, tally);
            continue;
        }
        // Without a rebuilt root every pair is missing; the roots pair with each other whatever
        // their keys, and other nodes are looked up by key anywhere in the rebuilt tree.
        const FormNode* match = !rebuiltRoot ? nullptr : atRoot ? rebuiltRoot : FindByKey(*rebuiltRoot, node->Key());
        CompareNodePairs(*node, match, original.Root, atRoot, pictures, where, frxCache, tally);
    }
}

}  // namespace testcorpus
