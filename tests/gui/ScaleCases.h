#pragma once

// The Scale menu's items and the factors each stands for, as test parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace guitest {

struct ScaleCase {
    const char* Item;
    double X, Y;
};

inline void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.Item; }

// Twips at a scale factor, in pixels.
inline int Px(double twips, double factor) { return static_cast<int>(std::lround(twips * factor / 15)); }

inline auto ScaleItems() {
    return ::testing::Values(ScaleCase{"mnuScale800", 1, 1}, ScaleCase{"mnuScale1024", 1.28, 1.28},
                             ScaleCase{"mnuScale1152", 1.44, 1.44}, ScaleCase{"mnuScale1280", 1.6, 1024.0 / 600});
}

inline std::string ScaleItemName(const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.Item; }

}  // namespace guitest
