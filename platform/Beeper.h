#pragma once

#include <utility>
#include <vector>

namespace redere6 {

// The system's tone service: a frequency in Hz for a duration in ms.
class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep(int frequency, int milliseconds) = 0;
    // Whether a tone can be heard now: false without an audio output to play it on.
    virtual bool Audible() const = 0;
};

class SilentBeeper final : public Beeper {
public:
    void Beep(int, int) override {}
    bool Audible() const override { return false; }
};

// Records the tones, for tests.
class RecordingBeeper final : public Beeper {
public:
    void Beep(int frequency, int milliseconds) override { Tones.emplace_back(frequency, milliseconds); }
    bool Audible() const override { return HasOutput; }
    std::vector<std::pair<int, int>> Tones;
    bool HasOutput = true;
};

}  // namespace redere6
