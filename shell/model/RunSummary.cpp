#include "shell/model/RunSummary.h"

#include <cctype>

namespace redere6 {

ObjectCounts CountObjects(const ProjectModel& model) {
    ObjectCounts counts;
    for (const ObjectEntry& form : model.Forms) {
        switch (form.TypeFlags) {
            case ObjectType::Form: ++counts.Forms; break;
            case ObjectType::UserControl: ++counts.UserControls; break;
            case ObjectType::PropertyPage: ++counts.PropertyPages; break;
            case ObjectType::UserDocument: ++counts.UserDocuments; break;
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

std::string FileFailureText(const RunSummary& summary) {
    if (summary.TargetFailure) return StoreFailureText(*summary.TargetFailure);
    if (!summary.FolderRefusal.empty()) return summary.FolderRefusal;
    if (summary.OutputFailure) return StoreFailureText(*summary.OutputFailure);
    return {};
}

std::string FileFailureSentence(const RunSummary& summary) {
    std::string sentence = FileFailureText(summary);
    if (sentence.empty()) return {};
    sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    if (!sentence.ends_with('.')) sentence += ".";
    return sentence;
}

}  // namespace redere6
