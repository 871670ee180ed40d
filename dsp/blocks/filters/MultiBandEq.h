#pragma once

#include "dsp/blocks/filters/FilterSection.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// Six independently typed bands in double precision in series, with a linear output gain. A band runs
// only while it is enabled and designed to do something (a shelf or peak with a gain, a high-pass from
// 1 Hz, a low-pass up to 20 kHz); with no band running the input passes scaled by the output gain.
struct MultiBandEq
{
    static constexpr int bandCount = 6;

    enum BandType : int32_t
    {
        highPass = 0,
        lowShelf = 1,
        peak = 2,
        highShelf = 3,
        lowPass = 4,
    };

    bool prepared = false;
    float fs = 1.0f;
    bool halfGain = false; // halves the shelf and peak gains and the shelf slopes at the next design
    bool enabled[bandCount] = {};
    bool active[bandCount] = {};
    int32_t type[bandCount] = {};
    float gain[bandCount] = {};
    float frequency[bandCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float passQ[bandCount] = {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f};
    float peakQ[bandCount] = {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f};
    float shelfSlope[bandCount] = {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f};
    BiquadSectionD sections[bandCount]; // pass-through until designed
    float outputGain = 1.0f;

    void setSampleRate(float sampleRate);
    void clear();
    void setEnabled(int band, bool flag);
    void setType(int band, int32_t t);
    void setGain(int band, float dB);
    void setFrequency(int band, float hz);
    void setPassQ(int band, float q);
    void setPeakQ(int band, float q);
    void setShelfSlope(int band, float s);
    void setOutputGain(float linear) { outputGain = linear; }
    void process(const float* in, float* out, int n);

private:
    bool doesSomething(int band) const;
    void redesign(int band);
    void store(float& field, float value, int band);
};

} // namespace QN::ZRB::TK
