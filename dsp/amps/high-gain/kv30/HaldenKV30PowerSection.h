#pragma once

#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/blocks/filters/DirectSectionRun.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/QuadraticKneeClipper.h"
#include "dsp/blocks/units/EnvelopeFollower.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// The head's three power-section models. 40 W: a soft clip into a hard knee, its level lifted by the
// envelope of the clipped signal. 30 W and 15 W: a supply sag (a low-passed envelope taken off the
// signal, then a gain-riding envelope) at the base rate, then three knee clippers, the last ridden by its
// own envelope; 30 W at a lower drive. The clipping part runs at 2x with power-amp oversampling on.
class HaldenKV30PowerSection
{
public:
    enum Mode : int
    {
        watts15 = 0,
        watts30 = 1,
        watts40 = 2,
    };

    HaldenKV30PowerSection();

    void activate();
    void deactivate();
    // The followers at their rates: E1 and E4 at the power rate, E2 and E3 at fs.
    void setSampleRate(float fs, float powerRate);
    // The active model; 15 W and 30 W design the sag low-pass at fs and restart their envelopes, 40 W
    // restarts its own.
    void setMode(int m, float fs);
    void clear();
    void clearOversampling() { rate2x.clear(); }
    int mode() const { return active; }

    // In place on n samples; `fast` holds 2n samples.
    void process(float* samples, float* fast, int n, bool oversampled);

private:
    void process40(float* x, int n);
    void sag(float* x, int n);
    void clip(float* x, int n);

    int active = watts30;
    TK::QuadraticKneeClipper p, q, r, s, t;
    std::array<TK::EnvelopeFollower, 4> env;
    TK::FirstOrderSection sagLowpass{};
    TK::FirstOrderMemory sagLast; // the sag low-pass runs in direct form (its design above)
    OversampledBlock rate2x;
};

} // namespace QN::ZRB::FX::VN3
