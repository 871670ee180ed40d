#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <array>

namespace QN::ZRB::TK
{

// One band of the input equaliser. Types: 0 high-pass, 1 low shelf, 2 peak,
// 3 high shelf, 4 low-pass, 5 gain only; any other type disables the band.
struct InputFilterBand
{
    enum Type
    {
        highPass = 0,
        lowShelf = 1,
        peak = 2,
        highShelf = 3,
        lowPass = 4,
        gainOnly = 5
    };

    bool enabled = false;
    int type = gainOnly;
    float outputGainDb = 0.0f;
    float boostDb = 0.0f;
    float frequency = 0.0f;
    float q = 0.0f; // Q, or the shelf slope
};

using InputFilterPreset = std::array<InputFilterBand, 3>;

// The presets, by index; the device class chooses one.
const std::array<InputFilterPreset, 7>& inputFilterPresets();

// A three-band equaliser for one input channel, used on a wired headset microphone.
class InputFilterBank
{
public:
    InputFilterBank();

    void setSampleRate(float fs);
    void loadPreset(int index);
    // Audio thread; `in` may equal `out`.
    void process(const float* in, float* out, int n);

    const InputFilterPreset& bandSettings() const { return bands; }
    void setBands(const InputFilterPreset& preset);

private:
    void recompute();

    float sampleRate = 0.0f;
    std::array<BiquadSection, 3> sections;
    InputFilterPreset bands{};
};

} // namespace QN::ZRB::TK
