#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <cstdint>

namespace QN::ZRB::TK
{

// The built-in tremolo of the American amps: the signal is multiplied by a gain
// that follows a stored waveform over one period (a steep dip, a recovery, a
// plateau at unity); depth mixes the dry and the modulated signal.
class AmpTremoloStage
{
public:
    AmpTremoloStage() = default;
    ~AmpTremoloStage() { release(); }
    AmpTremoloStage(const AmpTremoloStage&) = delete;
    AmpTremoloStage& operator=(const AmpTremoloStage&) = delete;

    // Speed range {lo, hi} in Hz and the waveform over the phase range [-1, 1].
    void prepare(const float range[2], const float* waveform, int count);
    void release();
    void setSampleRate(float fs);
    // x in 0..1 maps linearly onto the speed range; the phase counter is kept.
    void setSpeed(float x);
    // Depth 0 also restarts the period.
    void setDepth(float x);
    void resetPhase() { counter = 0; }
    // in may equal out.
    void process(const float* in, float* out, int n);

    bool isReady() const { return ready; }
    float rateHz() const { return rate; }
    int32_t phaseCounter() const { return counter; }

private:
    void updateIncrement() { increment = fs > 0.0f ? rate / fs : 0.0f; }

    bool ready = false;
    float fs = 0.0f;
    float rate = 0.0f, rateLo = 0.0f, rateHi = 0.0f;
    float depth = 0.0f;
    int32_t counter = 0;
    float increment = 0.0f;
    TransferCurveTable waveform;
};

// The 297-point waveform of the fixed American assemblies, 3.4 to 11.6 Hz.
namespace AmericanTremolo
{
constexpr int waveformPoints = 297;
extern const std::array<float, waveformPoints> waveform;
extern const float speedRange[2];
} // namespace AmericanTremolo

} // namespace QN::ZRB::TK
