#pragma once

#include <cstdint>
#include <vector>

#include "target/model/EntryAllowance.h"
#include "target/model/ParseVisitor.h"
#include "target/model/ProjectModel.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The object table: where the object array lies, then every object's name, canonical type and
// method names, each object shown as it is read.
[[nodiscard]] RunError FindObjectArray(const TargetView& file, ProjectModel& model);
[[nodiscard]] RunError ReadFirstDescriptorPointer(const TargetView& file, ProjectModel& model);
// Method names beyond what `methodNames` still allows are not read.
[[nodiscard]] RunError ReadObjectTable(const TargetView& file, ProjectModel& model, EntryAllowance& methodNames,
                                       ParseVisitor& visitor);
// The GUI table: where each form's data lies, its name and kind.
[[nodiscard]] RunError ReadGuiTable(const TargetView& file, ProjectModel& model);
// The GUI table's entries and the place of its first (1-based, 0 for none), read into `entries`
// and `tableStart`: the VB header and the image base are all it needs of the model.
[[nodiscard]] RunError ReadGuiEntries(const TargetView& file, const ProjectModel& model,
                                      std::vector<FormDataEntry>& entries, std::uint32_t& tableStart);

// The canonical type of raw object type flags (unknown flags stay as they are).
std::uint32_t CanonicalType(std::uint32_t rawFlags);
bool IsFormKind(std::uint32_t canonicalType);
bool IsModuleKind(std::uint32_t canonicalType);

// The 1-based index of the object record of that name (letter case aside) whose ObjectInfo is at
// infoOffset, else of the first of that name; 0 when none.
std::size_t ObjectIndexByName(const ProjectModel& model, const std::string& name, std::uint32_t infoOffset);

inline constexpr int kMaxGuiEntries = 800;

}  // namespace redere6
