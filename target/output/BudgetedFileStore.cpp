#include "target/output/BudgetedFileStore.h"

namespace redere6 {

namespace {

// A text file whose every line is written only when the budget admits it: counted as stored, or
// asked of the content's cut.
class AdmittedTextFile final : public TextFile {
public:
    using Admits = bool (OutputBudget::*)(std::uint64_t);
    AdmittedTextFile(std::unique_ptr<TextFile> file, OutputBudget& budget, Admits admits)
        : file_(std::move(file)), budget_(budget), admits_(admits) {}

    void WriteLine(std::string_view line) override {
        if ((budget_.*admits_)(StoredLength(line))) file_->WriteLine(line);
    }
    void WriteCleanLine(std::string_view line) override {
        if ((budget_.*admits_)(line.size() + 2)) file_->WriteCleanLine(line);
    }
    // Each line is asked of the budget as WriteCleanLine asks it; the admitted lines go on
    // together, a run at a time.
    void WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) override {
        std::size_t first = 0;  // the first line of the run being admitted
        std::size_t runStart = start;
        for (std::size_t i = 0; i < ends.size(); start = ends[i], ++i) {
            if ((budget_.*admits_)(ends[i] - start + 2)) continue;
            if (i > first) file_->WriteCleanLines(text, runStart, ends.subspan(first, i - first));
            first = i + 1;
            runStart = ends[i];
        }
        if (ends.size() > first) file_->WriteCleanLines(text, runStart, ends.subspan(first));
    }
    bool Close() override { return file_->Close(); }

private:
    std::unique_ptr<TextFile> file_;
    OutputBudget& budget_;
    Admits admits_;
};

}  // namespace

std::size_t StoredLength(std::string_view line) {
    // <CR> and <LF> take four bytes where CR and LF took one; a NUL is dropped.
    std::size_t length = line.size() + 2;
    if (!ChangedByOneLine(line)) return length;
    for (const char c : line) {
        if (c == '\r' || c == '\n')
            length += 3;
        else if (c == '\0')
            --length;
    }
    return length;
}

std::unique_ptr<TextFile> BudgetedFileStore::Open(const FilePlace& place, WriteAt mode) {
    std::unique_ptr<TextFile> file = files_.Open(place, mode);
    if (!file) return nullptr;
    written_.insert(place.Path());
    return std::make_unique<AdmittedTextFile>(std::move(file), budget_, &OutputBudget::Store);
}

bool BudgetedFileStore::WritePieces(const FilePlace& place, BytePieces pieces) {
    std::uint64_t size = 0;
    for (const std::span<const std::uint8_t> piece : pieces) size += piece.size();
    if (!budget_.Store(size)) return true;
    if (!files_.WritePieces(place, pieces)) return false;
    written_.insert(place.Path());
    return true;
}

std::unique_ptr<TextFile> ContentLinesOnly(std::unique_ptr<TextFile> file, OutputBudget& budget) {
    if (!file) return nullptr;
    return std::make_unique<AdmittedTextFile>(std::move(file), budget, &OutputBudget::MayWrite);
}

}  // namespace redere6
