#include "tools/tuners/KeenpitchManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace QN::ZRB::TK;

// The sensitivity slider lifts a quiet note over the detector's gate: at 0 a note at -46 dBFS is not
// heard, at 1 (+40 dB) it is read.
TEST(KeenpitchManager, TheSensitivitySliderGivesUpToFortyDecibels)
{
    for (const auto& [slider, heard] : {std::pair{0.0f, false}, {1.0f, true}})
    {
        PrecisionTunerEngine engine;
        engine.init();
        engine.setSampleRate(44100.0f);
        engine.setMaxBlockSize(256);
        KeenpitchManager manager(engine);
        manager.setSensitivity(slider);
        std::vector<float> x(256);
        double phase = 0.0;
        for (int b = 0; b < 200; ++b)
        {
            for (auto& v : x)
            {
                v = 0.005f * float(std::sin(phase));
                phase += 6.283185307179586 * 440.0 / 44100.0;
            }
            engine.analyse(x.data(), 256);
        }
        int note = -1, octave = -1;
        float cents = 0.0f;
        EXPECT_EQ(manager.getNote(&note, &octave, &cents), heard) << slider;
    }
}
