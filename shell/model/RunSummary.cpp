#include "shell/model/RunSummary.h"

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

}  // namespace redere6
