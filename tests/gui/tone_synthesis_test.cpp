/*
 * Tests ToneSamples, which returns float samples for a beep of a given frequency, length in
 * milliseconds and sample rate. The sample count must equal rate × ms / 1000, and sign changes
 * must number two per cycle within 2. The wave must start at zero, end near zero and stay within
 * ±1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "shell/gui/ToneSynthesis.h"

namespace {

// Sign changes of the samples: two per period.
int ZeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

TEST(ToneSamples, HaveTheFrequencyAndDurationOfTheBeep) {
    struct Tone {
        int Hz, Ms;
    };
    for (const Tone tone : {Tone{1000, 100}, Tone{3000, 100}, Tone{400, 300}, Tone{200, 300}}) {
        const auto samples = redere6::ToneSamples(tone.Hz, tone.Ms, 44100);
        // For example, 400 Hz for 300 ms at 44100 gives 13230 samples and about 240 crossings.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(44100 * tone.Ms / 1000)) << tone.Hz;
        EXPECT_NEAR(ZeroCrossings(samples), 2 * tone.Hz * tone.Ms / 1000, 2) << tone.Hz;
    }
}

TEST(ToneSamples, StartAndEndInSilenceWithinFullScale) {
    const auto samples = redere6::ToneSamples(2000, 100, 48000);
    EXPECT_FLOAT_EQ(samples.front(), 0);
    EXPECT_NEAR(samples.back(), 0, 1e-3);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // A peak above 0.1 keeps an all-silent buffer from passing the bounds checks.
    EXPECT_GT(*high, 0.1f);
    EXPECT_LE(*high, 1.0f);
    EXPECT_GE(*low, -1.0f);
}

}  // namespace
