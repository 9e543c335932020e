/*
 * Builds one tone's samples as a sine at kVolume with a linear ramp at each end.
 */
#include "shell/gui/ToneSynthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace redere6 {

namespace {
constexpr double kVolume = 0.3;
constexpr int kFadeMilliseconds = 5;
}  // namespace

std::vector<float> ToneSamples(int frequency, int milliseconds, int sampleRate) {
    // For example, 100 ms at 44100 Hz gives 4410 samples, and a negative duration gives none.
    const auto count =
        static_cast<std::size_t>(std::max(0, milliseconds)) * static_cast<std::size_t>(sampleRate) / 1000;
    // At most half the tone each way, so a very short tone only rises and falls; at 44100 Hz the
    // fade is 220 samples.
    const std::size_t fade =
        std::min<std::size_t>(count / 2, static_cast<std::size_t>(sampleRate) * kFadeMilliseconds / 1000);
    const double step = 2 * std::numbers::pi * frequency / sampleRate;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t edge = std::min(i, count - 1 - i);
        const double envelope = edge < fade ? static_cast<double>(edge) / static_cast<double>(fade) : 1.0;
        samples[i] = static_cast<float>(kVolume * envelope * std::sin(step * static_cast<double>(i)));
    }
    return samples;
}

}  // namespace redere6
