#pragma once

// The corpus forms whose source was changed after the build that the corpus holds: their trees and
// texts differ from their programs' both ways (controls the program holds that the source lacks,
// and the reverse); BaseDatos' Form1 is an MDI child of the MDIForm1 that its program does not hold.

#include <string_view>

#include "tests/CorpusExceptions.h"

inline constexpr std::string_view kSourceEdited =
    "the source was changed after the build that the corpus holds, and the program is right";

inline constexpr CorpusException kEditedCorpusForms[] = {
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "MDIForm1", kSourceEdited},
    {"mralex6204-vb6projects/BaseDatosEjemplo/BaseDatos.exe", "Form1", kSourceEdited},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "frmField", kSourceEdited},
    {"chuckbolin-vb6/Football_08_29_04/Football.exe", "frmData", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form1", kSourceEdited},
    {"mralex6204-vb6projects/USB-native/USB Aplication.exe", "Form3", kSourceEdited},
};
