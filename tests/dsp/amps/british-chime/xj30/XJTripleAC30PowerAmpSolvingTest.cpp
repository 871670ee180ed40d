#include "dsp/amps/british-chime/xj30/XJTripleAC30PowerAmp.h"
#include "tests/dsp/amps/SoundComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
// The output stage at a rate over x, in blocks of 64.
std::vector<float> render(XJTripleAC30PowerAmp::Solving solving, float rate, std::vector<float> x)
{
    XJTripleAC30PowerAmp stage(solving);
    stage.prepare();
    stage.setSampleRate(rate);
    for (size_t at = 0; at < x.size(); at += 64)
        stage.process(x.data() + at, int(std::min<size_t>(64, x.size() - at)));
    return x;
}
} // namespace

// The solve over the tube currents around the single-precision linear step plays what the general solve
// stepping the model in double plays: within 0.1 dB in every third-octave band a listener hears and a
// difference 60 dB under the signal, over a phrase and a level sweep from the preamp's quiet end into
// grid current and cut-off, at every rate the rig runs at.
TEST(XJTripleAC30PowerAmpSolving, PlaysAsTheReferenceSolve)
{
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
        for (const float peak : {0.5f, 3.0f})
        {
            const std::vector<float> x = phraseAndSweep(rate, peak);
            const Comparison c = compare(render(XJTripleAC30PowerAmp::Solving::reference, rate, x),
                                         render(XJTripleAC30PowerAmp::Solving::reduced, rate, x), rate);
            EXPECT_LT(c.differenceDb, -60.0) << rate << " Hz, peak " << peak;
            EXPECT_LT(c.worstBandDb, 0.1) << rate << " Hz, peak " << peak;
        }
}
