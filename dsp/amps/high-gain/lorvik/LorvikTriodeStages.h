#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// One triode stage's place and setting: which of the six stages (A to F, 0 to 5) it is, its gain and
// level in dB and the bias point it works at on the shared curve.
struct LorvikStage
{
    int stage;
    float gainDb, bias, levelDb;
};

// The six triode stages of a Lorvik preamp: one shared inverting curve, each stage its own pair of 4x
// half-band states. A stage computes G L (f(x / L + bias) - f(bias)), so that silence stays silence
// whatever the bias, at the base rate or at four times it.
class LorvikTriodeStages
{
public:
    static constexpr int stageCount = 6;

    LorvikTriodeStages() { clear(); }

    void build();
    void release() { curve.release(); }
    // Zeroes every stage's half-band states.
    void clear();

    // One stage in place on samples[0..n); inGain = 1 / L and outGain = G L. fast holds 4n samples.
    void run(int stage, float bias, float inGain, float outGain, float* samples, int n, bool oversampled,
             float* fast);

    const TK::TransferCurveTable& table() const { return curve; }

private:
    TK::TransferCurveTable curve;
    std::array<TK::HalfbandState, stageCount> up{}, down{};
};

} // namespace QN::ZRB::FX::VN3
