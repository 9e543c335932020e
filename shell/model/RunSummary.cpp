/*
 * Turns a finished run's RunSummary into the texts both front ends show: object counts from the
 * project's tables, the files-written line, the dialogs' notices, and the failure and remedy
 * texts. FileFailureText and FolderHintText check the summary's failures in the same order
 * (target, folder refusal, Library failure, unwritable output folder, other store failure), so the
 * hint answers the failure the text names. The Sentence wrappers capitalise and end these texts
 * for the Error dialog.
 */
#include "shell/model/RunSummary.h"

#include <cctype>

#include "platform/LineTexts.h"
#include "platform/UserRemedies.h"
#include "platform/store/StoreFailure.h"
#include "shell/model/FolderRemedies.h"

namespace redere6 {

ObjectCounts CountObjects(const ProjectModel& model) {
    ObjectCounts counts;
    for (const ObjectEntry& form : model.Forms) {
        switch (form.TypeFlags) {
            case ObjectType::Form: ++counts.Forms; break;
            case ObjectType::UserControl: ++counts.UserControls; break;
            case ObjectType::PropertyPage: ++counts.PropertyPages; break;
            case ObjectType::UserDocument: ++counts.UserDocuments; break;
            // Any form-kind type flag not listed above counts as a designer.
            default: ++counts.Designers; break;
        }
    }
    for (const ObjectEntry& module : model.Modules)
        ++(module.TypeFlags == ObjectType::ClassModule ? counts.Classes : counts.Modules);
    return counts;
}

std::string FilesWrittenText(const RunSummary& summary, const std::string& outputFolder) {
    return std::to_string(summary.FilesWritten) + (summary.FilesWritten == 1 ? " file" : " files") + " written to " +
           outputFolder;
}

std::string OutputCutText(const RunSummary& summary) {
    if (summary.OutputCut.empty()) return {};
    return summary.OutputCut + "; each file cut short says so in a comment";
}

std::vector<std::string> DialogNotices(const RunSummary& summary) {
    std::vector<std::string> notices;
    for (const std::string& notice : summary.Notices) notices.push_back(ProjectLineText(notice));
    if (const std::string cut = OutputCutText(summary); !cut.empty()) notices.push_back(cut);
    return notices;
}

namespace {

// The app folder whose Extract/ the failures name.
std::string AppFolderOf(const RunSummary& summary) {
    const std::string& extract = summary.ExtractFolder;
    // Empty when ExtractFolder does not end in "/Extract"; "/Extract" itself leaves an empty
    // prefix, which is the root, "/".
    if (!extract.ends_with("/Extract")) return {};
    const std::string app = extract.substr(0, extract.size() - std::string("/Extract").size());
    return app.empty() ? "/" : app;
}

std::optional<UnwritableFolder> UnwritableFolderOf(const RunSummary& summary) {
    if (!summary.OutputFailure) return std::nullopt;
    return UnwritableFolderOf(*summary.OutputFailure, summary.ExtractFolder);
}

}  // namespace

std::string FileFailureText(const RunSummary& summary) {
    // The first failure in this order is the one told; any later ones are left out.
    if (summary.TargetFailure) return StoreFailureText(*summary.TargetFailure);
    if (!summary.FolderRefusal.empty()) return summary.FolderRefusal;
    if (summary.LibrarySystemFailure) return StoreFailureText(*summary.LibrarySystemFailure);
    // When UnwritableFolderOf names no folder the chmod could help, the store failure below is
    // told as the store words it.
    if (const auto folder = UnwritableFolderOf(summary))
        return UnwritableFolderText(*folder, summary.OutputFailure->Reason);
    if (summary.OutputFailure) return StoreFailureText(*summary.OutputFailure);
    return {};
}

std::string FolderHintText(const RunSummary& summary, AppFolderSource source) {
    const OwnerLook ownerOf = SystemOwnerLook();
    // A target that could not be read has no folder remedy, so nothing further is looked at.
    if (summary.TargetFailure) return {};
    const AppFolderPlace place{AppFolderOf(summary), source};
    if (!summary.FolderRefusal.empty()) return SafetyRemedy(summary.FolderRefusal, place, ownerOf);
    // A failure at the Library folder gets no hint either, even when an output failure is also
    // recorded.
    if (summary.LibrarySystemFailure) return {};
    if (const auto folder = UnwritableFolderOf(summary)) return MakeWritableHint(*folder, place, ownerOf);
    if (!summary.OutputFailure) return {};
    // For a failure UserMayNotWrite does not recognise, only InTheWayRemedy can apply; it is empty
    // for anything that is not something standing in the way.
    if (!UserMayNotWrite(*summary.OutputFailure)) return InTheWayRemedy(*summary.OutputFailure);
    // An app folder a run as root left in the user's own folder is given back; elsewhere, where
    // the app folder came from says what to change.
    if (const auto owner = ownerOf(place.Folder);
        owner && *owner != ThisUser() && !place.Folder.empty() && IsUsersAppFolder(place.Folder, ownerOf))
        return NotYoursRemedy(*owner, "the app folder", place.Folder, place, ownerOf);
    return UnwritableFolderHint(source);
}

std::string StoppedRunText(const RunSummary& summary) {
    // No value means the run stopped before claiming a folder; true or false says whether the
    // claimed folder held earlier output.
    if (!summary.HeldEarlierOutput) return "no output was written; the output folder holds what it held";
    return *summary.HeldEarlierOutput ? "the previous output is kept as it was" : "no output was written";
}

namespace {

// Its first letter a capital, ended by a full stop.
std::string Sentence(std::string text) {
    if (text.empty()) return {};
    // toupper is given an unsigned char so bytes above 127 are not negative; a text already ending
    // in "." gets no second one.
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    if (!text.ends_with('.')) text += ".";
    return text;
}

}  // namespace

std::string FileFailureSentence(const RunSummary& summary) { return Sentence(FileFailureText(summary)); }

std::string FolderHintSentence(const RunSummary& summary, AppFolderSource source) {
    return Sentence(FolderHintText(summary, source));
}

std::string StoppedRunSentence(const RunSummary& summary) { return Sentence(StoppedRunText(summary)); }

}  // namespace redere6
