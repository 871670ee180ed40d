/*
 * Runs up to three biquad bands in series over one input channel, with the bands taken from a
 * table of seven presets or set directly. Band settings and sample rate may arrive in either
 * order: each change redesigns the coefficients, which needs both. Processing then uses just the
 * enabled flags and the coefficients already in the sections.
 */
#include "dsp/engine/io/InputFilterBank.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterDesigners.h"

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
    // The bands run in series, so their decibels add. Preset 5 is preset 4 with 4 + 4 + 3 = 11 dB
    // of output gain on top, the same 11 dB that preset 6 applies without a filter.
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
    // Built on the first call and then shared; setBands copies a preset, so a bank can alter its
    // own bands without touching the table.
    static const auto presets = makePresets();
    return presets;
}

InputFilterBank::InputFilterBank()
{
    for (auto& s : sections)
        s.init();
}

void InputFilterBank::setSampleRate(float fs)
{
    sampleRate = fs;
    recompute();
}

void InputFilterBank::loadPreset(int index)
{
    // `index` must be 0 to 6, as it goes straight into the subscript.
    setBands(inputFilterPresets()[size_t(index)]);
}

void InputFilterBank::setBands(const InputFilterPreset& preset)
{
    bands = preset;
    recompute();
}

void InputFilterBank::recompute()
{
    // Without a rate nothing can be designed yet; the bands stay stored and setSampleRate designs
    // them later.
    if (sampleRate == 0.0f) return;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        auto& band = bands[i];
        auto& s = sections[i];
        const float g = dbToGain(band.outputGainDb);
        switch (band.type)
        {
        case InputFilterBand::highPass:
            designBiquadHighpass(s.b, s.a, g, band.frequency, band.q, sampleRate);
            break;
        case InputFilterBand::lowShelf:
            designBiquadLowShelf(s.b, s.a, g, band.boostDb, band.frequency, band.q, sampleRate);
            break;
        case InputFilterBand::peak:
            designBiquadPeak(s.b, s.a, g, band.boostDb, band.frequency, band.q, sampleRate);
            break;
        case InputFilterBand::highShelf:
            designBiquadHighShelf(s.b, s.a, g, band.boostDb, band.frequency, band.q, sampleRate);
            break;
        case InputFilterBand::lowPass:
            designBiquadLowpass(s.b, s.a, g, band.frequency, band.q, sampleRate);
            break;
        case InputFilterBand::gainOnly:
            s.setCoefficientValues(g, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        default:
            // Clears the flag in this bank's copy, so process skips the section, whose
            // coefficients were not set for this band.
            band.enabled = false;
            break;
        }
    }
}

void InputFilterBank::process(const float* in, float* out, int n)
{
    // The first enabled band reads `in`, later ones read what the previous band left in `out`.
    // With band 1 disabled, band 2 continues from band 0.
    const float* source = in;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        if (!bands[i].enabled) continue;
        sections[i].process(source, out, n);
        source = out;
    }
    // `source` still equals `in` when no band ran, as with preset 0; the input must then be copied
    // unless both buffers are the same.
    if (source == in && in != out && n > 0) std::memcpy(out, in, size_t(n) * sizeof(float));
}

} // namespace QN::ZRB::TK
