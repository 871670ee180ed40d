#include "dsp/engine/io/InputFilterBank.h"

#include <cmath>
#include <cstring>

namespace QN::ZRB::TK
{
namespace
{
InputFilterBand peakBand(float boostDb, float frequency, float q, float outputGainDb = 0.0f)
{
    return {true, InputFilterBand::peak, outputGainDb, boostDb, frequency, q};
}

std::array<InputFilterPreset, 7> makePresets()
{
    const InputFilterBand off{};
    const auto p12 = peakBand(12.0f, 70.0f, 1.1f);
    const auto p15 = peakBand(15.0f, 65.0f, 0.9f);
    return {{
        {off, off, off},
        {peakBand(6.0f, 65.0f, 0.9f), off, off},
        {p12, p12, p12},
        {p15, p15, p15},
        {peakBand(8.0f, 95.0f, 2.46f), peakBand(15.0f, 32.0f, 0.76f), peakBand(11.0f, 78.0f, 1.55f)},
        {peakBand(8.0f, 95.0f, 2.46f, 4.0f), peakBand(15.0f, 32.0f, 0.76f, 4.0f),
         peakBand(11.0f, 78.0f, 1.55f, 3.0f)},
        {InputFilterBand{true, InputFilterBand::gainOnly, 11.0f, 0.0f, 0.0f, 0.0f}, off, off},
    }};
}
} // namespace

const std::array<InputFilterPreset, 7>& inputFilterPresets()
{
    static const auto presets = makePresets();
    return presets;
}

InputFilterBank::InputFilterBank() = default;

void InputFilterBank::setSampleRate(float fs)
{
    sampleRate = fs;
    recompute();
}

void InputFilterBank::loadPreset(int index)
{
    setBands(inputFilterPresets()[size_t(index)]);
}

void InputFilterBank::setBands(const InputFilterPreset& preset)
{
    bands = preset;
    recompute();
}

void InputFilterBank::recompute()
{
    if (sampleRate == 0.0f) return;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        auto& band = bands[i];
        auto& s = sections[i];
        const float g = std::pow(10.0f, band.outputGainDb / 20.0f);
        switch (band.type)
        {
        case InputFilterBand::gainOnly:
            s.b0 = g;
            s.b1 = s.b2 = s.a1 = s.a2 = 0.0f;
            break;
        default:
            band.enabled = false;
            break;
        }
    }
}

void InputFilterBank::run(Section& s, const float* in, float* out, int n)
{
    float s1 = s.s1, s2 = s.s2;
    for (int i = 0; i < n; ++i)
    {
        const float x = in[i];
        const float y = s.b0 * x + s1;
        s1 = s.b1 * x - s.a1 * y + s2;
        s2 = s.b2 * x - s.a2 * y;
        out[i] = y;
    }
    s.s1 = s1;
    s.s2 = s2;
}

void InputFilterBank::process(const float* in, float* out, int n)
{
    const float* source = in;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        if (!bands[i].enabled) continue;
        run(sections[i], source, out, n);
        source = out;
    }
    if (source == in && in != out && n > 0) std::memcpy(out, in, size_t(n) * sizeof(float));
}

} // namespace QN::ZRB::TK
