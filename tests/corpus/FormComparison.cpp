#include "tests/corpus/FormComparison.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace testcorpus {

namespace {

std::string NodeText(const FormNode& node) { return node.Kind + " " + node.Key(); }

int CountNodes(const FormNode& node) {
    int count = 1;
    for (const FormNode& child : node.Children) count += CountNodes(child);
    return count;
}

void CompareNodes(const FormNode& original, const FormNode& rebuilt, const std::string& path, TreeComparison& out) {
    const std::string here = path.empty() ? original.Key() : path + "/" + original.Key();
    const auto differ = [&](const std::string& what) {
        out.Equal = false;
        out.FirstDifference = here + ": " + what;
    };
    if (original.Kind != rebuilt.Kind || original.Name != rebuilt.Name || original.Index != rebuilt.Index)
        return differ("original " + NodeText(original) + ", rebuilt " + NodeText(rebuilt));
    const std::size_t shared = std::min(original.Children.size(), rebuilt.Children.size());
    for (std::size_t k = 0; k < shared && out.Equal; ++k)
        CompareNodes(original.Children[k], rebuilt.Children[k], here, out);
    if (!out.Equal) return;
    if (original.Children.size() > shared)
        differ("the rebuilt node lacks " + NodeText(original.Children[shared]) + " and " +
               std::to_string(original.Children.size() - shared - 1) + " more");
    else if (rebuilt.Children.size() > shared)
        differ("the rebuilt node has " + NodeText(rebuilt.Children[shared]) + " beyond the original's children");
}

std::uint32_t ReadDword(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 4; k-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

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
    if (value.Type != FormValue::Kind::Plain || text.size() < 3 || text.substr(0, 2) != "&H") return std::nullopt;
    text.remove_prefix(2);
    if (text.back() == '&') text.remove_suffix(1);
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t colour = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), colour, 16);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return colour;
}

// The .frx an original reference names, when the corpus holds it.
const std::optional<std::string>& OriginalFrx(const FormValue& original, const PictureSources& pictures,
                                              std::map<std::string, std::optional<std::string>>& frxCache) {
    auto cached = frxCache.find(original.Text);
    if (cached == frxCache.end()) cached = frxCache.emplace(original.Text, pictures.OriginalFrx(original.Text)).first;
    return cached->second;
}

// The picture an original .frx reference points at, when the .frx and a picture entry are there.
std::optional<std::string_view> OriginalPicture(const FormValue& original, const PictureSources& pictures,
                                                std::map<std::string, std::optional<std::string>>& frxCache) {
    if (original.Type != FormValue::Kind::FrxReference || original.FrxHoldsText) return std::nullopt;
    const std::optional<std::string>& frx = OriginalFrx(original, pictures, frxCache);
    if (!frx) return std::nullopt;
    return FrxPicture(*frx, original.FrxOffset);
}

// The text an original .frx reference points at: a length byte and that many bytes (a TextBox's
// text with line breaks, or any multi-line one's). Cut short when the file ends first.
struct FrxText {
    std::string_view Text;
    bool CutShort = false;
};
std::optional<FrxText> OriginalText(const FormValue& original, const PictureSources& pictures,
                                    std::map<std::string, std::optional<std::string>>& frxCache) {
    if (original.Type != FormValue::Kind::FrxReference) return std::nullopt;
    const std::optional<std::string>& frx = OriginalFrx(original, pictures, frxCache);
    if (!frx || original.FrxOffset >= frx->size()) return std::nullopt;
    const std::size_t length = static_cast<unsigned char>((*frx)[original.FrxOffset]);
    const std::size_t left = frx->size() - original.FrxOffset - 1;
    return FrxText{std::string_view(*frx).substr(original.FrxOffset + 1, std::min(length, left)), length > left};
}

// A rebuilt one-line text with its <CR> and <LF> marks back as the bytes they stand for.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with("<CR>")) {
            out.push_back('\r');
            i += 4;
        } else if (text.substr(i).starts_with("<LF>")) {
            out.push_back('\n');
            i += 4;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

bool IsText(const FormValue& value) { return value.Type == FormValue::Kind::Text; }

bool NamesExportedPicture(const FormValue& rebuilt, std::string_view picture, const PictureSources& pictures) {
    if (rebuilt.Type == FormValue::Kind::FrxReference || rebuilt.Text.empty()) return false;
    const auto file = pictures.RebuiltFile(rebuilt.Text);
    return file && *file == picture;
}

// One property pair: the original root node gives the form's scale for the Scale lines.
struct Pair {
    std::string_view Name;
    const FormValue& Original;
    const FormValue* Rebuilt;  // null when the rebuilt node lacks the property
    const FormNode& OriginalRoot;
    bool AtRoot;
};

std::string_view DifferenceClassOf(const Pair& pair, std::optional<std::string_view> picture,
                                   std::optional<FrxText> text, const PictureSources& pictures) {
    if (text && text->CutShort && pair.Rebuilt && IsText(*pair.Rebuilt)) {
        std::string lineFeeds = WithLineBreaks(pair.Rebuilt->Text);
        std::erase(lineFeeds, '\r');
        if (lineFeeds.starts_with(text->Text)) return difference::kFrxLineEnds;
    }
    if (picture && picture->empty() && (!pair.Rebuilt || !pictures.RebuiltFile(pair.Rebuilt->Text)))
        return difference::kEmptyPicture;
    if (pair.Original.Type == FormValue::Kind::FrxReference && !pictures.OriginalFrx(pair.Original.Text))
        return difference::kFrxNotInCorpus;
    if (!pair.Rebuilt && pair.AtRoot && IsUserControlAttribute(pair.OriginalRoot, pair.Name))
        return difference::kUserControlAttribute;
    if (!pair.Rebuilt) return difference::kMissing;
    const auto original = NumberOf(pair.Original);
    const auto rebuilt = NumberOf(*pair.Rebuilt);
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
    if (SameWithoutCase(pair.Name, "Font.Size") && original == 7.8 && rebuilt == 8.25)
        return difference::kDesignDpiFontSize;
    if (SameWithoutCase(pair.Name, "Font.Weight") && original && rebuilt && *original != 400 && *original != 700 &&
        *rebuilt == 400)
        return difference::kFontWeight;
    return difference::kDifferent;
}

void ComparePair(const Pair& pair, const PictureSources& pictures, const std::string& where,
                 std::map<std::string, std::optional<std::string>>& frxCache, PairTally& tally, bool foundByCase) {
    ++tally.Pairs;
    const auto picture = OriginalPicture(pair.Original, pictures, frxCache);
    const auto text = picture ? std::nullopt : OriginalText(pair.Original, pictures, frxCache);
    std::vector<std::string_view> rules;
    if (foundByCase) rules.push_back(rule::kNameCase);
    bool equal = false;
    if (pair.Rebuilt) {
        if (pair.Original == *pair.Rebuilt) {
            equal = true;
            if (rules.empty()) ++tally.Exact;
        } else if (const auto a = NumberOf(pair.Original), b = NumberOf(*pair.Rebuilt); a && b && *a == *b) {
            equal = true;
            rules.push_back(rule::kSameNumber);
        } else if (const auto c = ColourOf(pair.Original), d = ColourOf(*pair.Rebuilt); c && d && *c == *d) {
            equal = true;
            rules.push_back(rule::kSameColour);
        } else if (picture && !picture->empty() && NamesExportedPicture(*pair.Rebuilt, *picture, pictures)) {
            equal = true;
            rules.push_back(rule::kExportedPicture);
        } else if (text && !text->CutShort && IsText(*pair.Rebuilt) &&
                   WithLineBreaks(pair.Rebuilt->Text) == text->Text) {
            equal = true;
            rules.push_back(rule::kFrxText);
        }
    }
    if (equal) {
        ++tally.Equal;
        for (const std::string_view applied : rules) ++tally.ByRule[std::string(applied)];
        return;
    }
    const std::string_view which = DifferenceClassOf(pair, picture, text, pictures);
    ++tally.ByClass[std::string(which)];
    tally.Differences.push_back(where + ": " + std::string(pair.Name) + ": original " + pair.Original.Written +
                                ", rebuilt " + (pair.Rebuilt ? pair.Rebuilt->Written : "(none)") + " [" +
                                std::string(which) + "]");
}

void CompareNodePairs(const FormNode& original, const FormNode* rebuilt, const FormNode& originalRoot, bool atRoot,
                      const PictureSources& pictures, const std::string& where,
                      std::map<std::string, std::optional<std::string>>& frxCache, PairTally& tally) {
    const std::string here = where + " " + original.Key();
    for (const auto& [name, value] : original.Properties) {
        if (name == "Index") continue;  // part of the node's key, compared with the tree
        const FormValue* exact = rebuilt ? rebuilt->FindExact(name) : nullptr;
        const FormValue* found = exact ? exact : rebuilt ? rebuilt->Find(name) : nullptr;
        ComparePair({name, value, found, originalRoot, atRoot}, pictures, here, frxCache, tally, !exact && found);
    }
    if (!rebuilt) return;
    for (const auto& [name, value] : rebuilt->Properties) {
        if (name == "Index" || original.Find(name)) continue;
        ++tally.Extra;
        tally.Extras.push_back(here + ": " + name + " = " + value.Written);
    }
}

// The control kinds whose readers are built.
bool IsComparedKind(std::string_view kind) {
    static constexpr std::string_view kKinds[] = {"VB.Label",        "VB.TextBox",       "VB.CheckBox",
                                                  "VB.OptionButton", "VB.CommandButton", "VB.Frame"};
    return std::ranges::find(kKinds, kind) != std::end(kKinds);
}

void CollectLabels(const FormNode& node, std::vector<const FormNode*>& labels) {
    for (const FormNode& child : node.Children) {
        if (IsComparedKind(child.Kind)) labels.push_back(&child);
        CollectLabels(child, labels);
    }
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

TreeComparison CompareTrees(const FormNode& original, const FormNode& rebuilt) {
    TreeComparison out;
    out.Nodes = CountNodes(original);
    CompareNodes(original, rebuilt, "", out);
    return out;
}

std::optional<std::string_view> FrxPicture(std::string_view frx, std::uint32_t offset) {
    // Entry length (4 bytes), the mark "lt\0\0", the picture's length (4 bytes), the picture.
    constexpr std::size_t kHeaderBytes = 12;
    if (offset > frx.size() || frx.size() - offset < kHeaderBytes) return std::nullopt;
    if (std::memcmp(frx.data() + offset + 4, "lt\0\0", 4) != 0) return std::nullopt;
    const std::uint32_t length = ReadDword(frx, offset + 8);
    if (length > frx.size() - offset - kHeaderBytes) return std::nullopt;
    return frx.substr(offset + kHeaderBytes, length);
}

bool IsUserControlAttribute(const FormNode& root, std::string_view name) {
    // Attributes of a UserControl's class that its form data has no property id for.
    static constexpr std::string_view kAttributes[] = {"CanGetFocus", "InvisibleAtRuntime", "ToolboxBitmap"};
    return root.Kind == "VB.UserControl" && std::ranges::find(kAttributes, name) != std::end(kAttributes);
}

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
        {rule::kFrxText,
         "the original keeps the text in its .frx (a length byte and the text); the rebuilt line "
         "holds the same text, its line breaks written <CR> and <LF>"},
        {difference::kFrxLineEnds,
         "the corpus copy of the .frx had its CR LF turned into LF, so the text entry runs past the "
         "file's end; the rebuilt text holds the same text with its CR"},
        {difference::kDesignDpiScale,
         "the form was designed at 12 twips a pixel (120 DPI), which the program does "
         "not keep; the rebuilt Scale lines convert the client size at 15"},
        {difference::kEmptyPicture, "the .frx entry holds no picture bytes, so no picture is exported or named"},
        {difference::kFontWeight, "the Font block's Weight line is written from the bold flag: 700 or 400"},
        {difference::kDesignDpiFontSize,
         "MS Sans Serif 8 is 13 pixels high at 120 DPI, which the IDE of a 120 DPI design writes as "
         "7.8; the program keeps the size of 96 DPI, 8.25"},
        {difference::kFrxNotInCorpus,
         "the original names a .frx file that the corpus does not hold, so its picture cannot be "
         "compared"},
        {difference::kUserControlAttribute,
         "CanGetFocus, InvisibleAtRuntime and ToolboxBitmap have no id in a UserControl's property "
         "stream: the program keeps them elsewhere, so the rebuilt file has no line for them"},
        {difference::kMissing, "the rebuilt node lacks the property"},
        {difference::kDifferent, "the rebuilt value differs"},
    };
    for (const Entry& entry : kReasons)
        if (entry.Name == ruleOrClass) return entry.Reason;
    return "(no reason recorded)";
}

void PairTally::Add(const PairTally& other) {
    Pairs += other.Pairs;
    Exact += other.Exact;
    Equal += other.Equal;
    for (const auto& [name, count] : other.ByRule) ByRule[name] += count;
    for (const auto& [name, count] : other.ByClass) ByClass[name] += count;
    Differences.insert(Differences.end(), other.Differences.begin(), other.Differences.end());
    Extra += other.Extra;
    Extras.insert(Extras.end(), other.Extras.begin(), other.Extras.end());
}

std::vector<const FormNode*> FormAndLabelNodes(const FormNode& root) {
    std::vector<const FormNode*> nodes{&root};
    CollectLabels(root, nodes);
    return nodes;
}

void ComparePairs(const FormFile& original, const FormFile& rebuilt, const PictureSources& pictures,
                  const std::string& where, PairTally& tally) {
    std::map<std::string, std::optional<std::string>> frxCache;
    const FormNode* rebuiltRoot = rebuilt.HasRoot ? &rebuilt.Root : nullptr;
    for (const FormNode* node : FormAndLabelNodes(original.Root)) {
        const bool atRoot = node == &original.Root;
        const FormNode* match = !rebuiltRoot ? nullptr : atRoot ? rebuiltRoot : FindByKey(*rebuiltRoot, node->Key());
        CompareNodePairs(*node, match, original.Root, atRoot, pictures, where, frxCache, tally);
    }
}

}  // namespace testcorpus
