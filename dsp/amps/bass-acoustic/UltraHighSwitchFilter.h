#pragma once

#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The "Ultra Hi" switch of the bass heads: switched on, a first-order shelf of +10 dB above 3850 Hz
// (unit gain at DC); switched off, the signal passes untouched.
class UltraHighSwitchFilter
{
public:
    static constexpr float shelfHz = 3850.0f;
    static constexpr float shelfDb = 10.0f;

    void prepare() { ready = true; }
    void release() { ready = false; }
    void setSampleRate(float fs);
    void reset() { filter.clearState(); }
    // Switching off clears the shelf's state.
    void setEnabled(bool on);
    void process(float* buffer, int n)
    {
        if (enabled) filter.process(buffer, buffer, n);
    }

    const TK::FirstOrderSection& section() const { return filter; }

private:
    bool ready = false;
    float sampleRate = 0.0f;
    bool enabled = false;
    TK::FirstOrderSection filter;
};

} // namespace QN::ZRB::FX::VN3
