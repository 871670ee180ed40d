#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <cstdint>

namespace QN::ZRB::TK
{

// An optical gain cell: a light source driving a photo-resistor in the feedback of an inverting stage
// (15 kΩ in, the cell parallel to 33 kΩ as feedback), with level-dependent attack and release of the
// cell's resistance. The stage gain glides through a low-pass. Mode 0 is a fixed inverting gain of 2.2.
class OptoLimiterCell
{
public:
    static constexpr float darkResistance = 1.0e6f;

    OptoLimiterCell() = default;
    OptoLimiterCell(const OptoLimiterCell&) = delete;
    OptoLimiterCell& operator=(const OptoLimiterCell&) = delete;
    ~OptoLimiterCell() { release(); }

    // Fills the cell's curves and sets the resistance to 1 MΩ.
    void init();
    void setSampleRate(float fs);
    void setSmoothingFrequency(float hz);
    void setGain(float dB);
    void setMode(int32_t m) { mode = m; }
    // Clears the smoothing state and returns the resistance to 1 MΩ; the tables stay built.
    void reset();
    void release();

    void process(const float* in, float* out, int n);
    float processSample(float x);

    // The indicator of the last processed sample, for a level display.
    float lightLevel() const { return light; }
    // Steady resistance of the cell under the given light.
    float cellResistance(float lightValue) const;

    bool isBuilt() const { return built; }
    float resistance() const { return cellR; }

private:
    float step(BiquadSection& smooth, float x, float& indicator);
    void designSmoothing();

    bool built = false;
    float sampleRate = 0.0f;
    int32_t mode = 0;
    float gain = 1.0f;
    float smoothingFrequency = 10.0f;
    float cellR = 0.0f;
    float light = 0.0f;
    BiquadSection smoothing;
    TransferCurveTable driveCurve;
    TransferCurveTable lightCurve;
    TransferCurveTable indicatorCurve;
    BreakpointTable resistanceCurve;
};

} // namespace QN::ZRB::TK
