#pragma once

#include <utility>
#include <vector>

namespace redere6 {

// The system's tone service: a frequency in Hz for a duration in ms.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep(int frequency, int milliseconds) = 0;
};

class SilentBeeper final : public Beeper {
public:
    void Beep(int, int) override {}
};

// Records the tones, for tests.
class RecordingBeeper final : public Beeper {
public:
    void Beep(int frequency, int milliseconds) override { Tones.emplace_back(frequency, milliseconds); }
    std::vector<std::pair<int, int>> Tones;
};

}  // namespace redere6
