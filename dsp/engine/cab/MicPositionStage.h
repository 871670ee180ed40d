#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/engine/cab/IRView.h"

#include <array>

namespace QN::ZRB::TK
{

// The response one microphone picks up from a cabinet at a position between the cone (0) and far away (1)
// and an axis between on (0) and off (1): the four position responses blended, an early copy of the near
// response delayed by the distance, and a proximity boost that peaks at the reference position.
class MicPositionStage
{
public:
    MicPositionStage() = default;

    void setEq(float frequency, float q, float maxGainDb, float reference, float exponent);
    void setDistance(float cm) { distance = cm; }
    void setLevels(float nearLevel, float farLevel);
    void setSampleRate(float fs);
    void setPosition(float p);
    void setAxis(float a) { axis = a; }
    void setPositionView(const float* samples, int length, int far, int offAxis);

    // Writes n samples of the blended response; no allocation.
    void render(float* out, int n);

    // Boost of the proximity EQ in dB at the current position.
    float proximityGainDb() const;

private:
    void designEq();

    float fs = 0.0f;
    std::array<IRView, 4> views; // index far + 2·offAxis
    float distance = 20.0f;
    float position = 0.0f;
    float axis = 0.0f;
    float earlyLevelNear = 0.17783f;
    float earlyLevelFar = 0.07943f;
    BiquadSection proximityEq;
    float eqFrequency = 5000.0f;
    float eqQ = 0.3f;
    float eqMaxGainDb = 0.0f;
    float eqReference = 0.5f;
    float eqExponent = 1.0f;
};

} // namespace QN::ZRB::TK
