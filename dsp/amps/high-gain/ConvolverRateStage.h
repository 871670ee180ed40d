#pragma once

#include "dsp/blocks/convolution/ConvolutionProcessor.h"
#include "dsp/blocks/convolution/Convolver.h"

#include <array>
#include <memory>
#include <vector>

namespace QN::ZRB::FX::VN3
{

// Takes a signal down to a half or a quarter of its rate and back up again around a convolution that runs
// there: linear-phase low-pass FIR filters ahead of dropping every other sample and after stuffing zeros
// between them. FIR H (125 taps, passes up to 0.23 of its rate, delay 62 samples) makes each 2:1 step;
// FIR Q (31 taps, passes up to 0.1 of its rate, delay 15 samples) comes first on the way down to a
// quarter and last on the way up. Each filter is shared read-only by one processor per direction.
//
// Life cycle: prepare → setMaxBlockSize → setFactor → reset → decimate/interpolate …; all but those two
// and reset run off the audio thread.
class ConvolverRateStage
{
public:
    static constexpr int halfbandTaps = 128, halfbandDelay = 62;
    static constexpr int quarterbandTaps = 32, quarterbandDelay = 15;
    static constexpr int filterBlockSize = 64;

    // The stored filters (FIR H, FIR Q), their last coefficients zero.
    static const std::array<float, halfbandTaps>& halfbandFilter();
    static const std::array<float, quarterbandTaps>& quarterbandFilter();

    void prepare();
    void release();
    void setMaxBlockSize(int n);
    // 1 (no change of rate), 2 or 4.
    void setFactor(int factor);
    int getFactor() const { return factor; }
    // The delay that decimate and interpolate add together, in samples at the full rate.
    int latency() const;
    void reset();

    // The count full-rate samples of in into out at the reduced rate; count becomes the number written.
    // The samples kept are those at multiples of the factor in the stream since the last reset, so a
    // block of any length plays as the same samples in whole blocks would (a multiple of the factor gives
    // count / factor).
    void decimate(const float* in, float* out, int& count);
    // n full-rate samples into out from the reduced-rate samples that decimate made of the same n.
    void interpolate(const float* in, float* out, int n);

private:
    // One way through the filters, with the stream positions (modulo 2) of its next full-rate and
    // half-rate samples.
    struct Direction
    {
        TK::ConvolutionProcessor halfband, quarterband;
        int fullPhase = 0, halfPhase = 0;
    };

    bool prepared = false;
    int factor = 1;
    int maxBlockSize = 0;
    std::unique_ptr<TK::Convolver> halfband, quarterband;
    Direction down, up;
    std::vector<float> first, second; // work areas of maxBlockSize floats
};

} // namespace QN::ZRB::FX::VN3
