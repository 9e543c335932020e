#pragma once

// A target whose every name carries a statement: the project's texts, its objects, procedures,
// controls, menus, event sinks, WithEvents variable, external control class, component and
// Declares each hold a ":" separator, a quoted Shell call, a "'" and a "Rem", parentheses, blanks
// and a line break. Rebuilt carelessly, the project would run the planted call.

#include <string>
#include <string_view>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// `stem` followed by the planted statement; stems keep the names of one target apart.
std::string PlantedName(std::string_view stem);

// PlantedName without its line break, for a text that the target must keep printable (the EXE
// name, without which the texts after it are not read).
std::string PlantedText(std::string_view stem);

// The word the planted statement calls.
inline constexpr std::string_view kPlantedCall = "Shell";

// A P-code EXE of a form (every intrinsic control kind, menus, an external control, handlers of a
// control, a menu, the form, the external control and a WithEvents variable, public methods and a
// property pair), a user control holding a Label whose text properties, font name and data format
// hold the statement too, a module holding Sub Main and Declares, and a class with a
// public method and a property pair. Every name is a PlantedName.
TargetSpec PlantedNamesTargetSpec();

}  // namespace testsupport
