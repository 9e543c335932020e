// Object Details of a Timer's properties: its Index shows as a number even when negative, and
// its Left and Top are signed dwords.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

constexpr DisplayRow kTimerRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Number, "Index: ", "Index"},
    {2, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {3, kAnyShownKind, F::Number, "Interval: ", "Interval"},
    {5, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {7, kAnyShownKind, F::FixSign, "", "Left"},
    {7, kAnyShownKind, F::Number, "Left: ", "Left"},
    {8, kAnyShownKind, F::FixSign, "", "Top"},
    {8, kAnyShownKind, F::Number, "Top: ", "Top"},
};

// Alphabetical by property name.
constexpr std::uint8_t kTimerListing[] = {255, 2, 1, 3, 7, 5, 8};

constexpr KindDisplay kTimer{"Timer", kTimerRows, kTimerListing, "", {}};

}  // namespace

const KindDisplay& TimerDisplay() { return kTimer; }

}  // namespace redere6
