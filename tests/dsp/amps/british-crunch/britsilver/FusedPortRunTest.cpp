// The lead heads' clippers run fused (FusedPortRun) sound as the stage's own per-sample step: each
// clipper network at its 4x rate, over a phrase and a level sweep from barely clipping to hard clipping,
// and the state kept back into the stage carries on as the stage would.
#include "dsp/amps/british-crunch/britsilver/BritSilverClippers.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverStageCurves.h"
#include "dsp/amps/british-crunch/britsilver/FusedPortRun.h"
#include "tests/dsp/amps/SoundComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace QN::ZRB::FX::VN3;
using namespace SoundComparison;

namespace
{
constexpr int block = 256; // 64 samples at the base rate, 4x

// The stage through its own step, and through fused runs of a block each.
template <int N> struct Pair
{
    NonlinearPortStage<N> reference, fused;

    template <typename Setup> explicit Pair(Setup setup)
    {
        for (NonlinearPortStage<N>* s : {&reference, &fused})
        {
            s->allocate();
            setup(*s);
        }
    }

    void play(const std::vector<float>& x, std::vector<float>& ref, std::vector<float>& out)
    {
        for (size_t t = 0; t < x.size(); ++t)
            ref.push_back(reference.step(x[t]));
        for (size_t start = 0; start < x.size(); start += block)
        {
            FusedPortRun<N> run(fused);
            for (size_t t = start; t < std::min(x.size(), start + block); ++t)
                out.push_back(run.step(x[t]));
            run.keepInto(fused);
        }
    }
};

struct Case
{
    std::string name;
    float peak; // the input's peak in volts
};

template <int N> void expectSameSound(Pair<N>& pair, float rate, const Case& c)
{
    // Each base rate's phrase, played at the clipper's fourfold rate.
    const std::vector<float> x = phraseAndSweep(rate / 4.0f, c.peak);
    std::vector<float> fast, ref, out;
    for (float v : x)
        fast.insert(fast.end(), 4, v);
    pair.play(fast, ref, out);
    const Comparison result = compare(ref, out, rate);
    EXPECT_LT(result.differenceDb, -60.0) << c.name << " at " << rate;
    EXPECT_LT(result.worstBandDb, 0.1) << c.name << " at " << rate;
    for (int r = 0; r < N; ++r)
        EXPECT_NEAR(pair.fused.state(r), pair.reference.state(r), 1e-3f * (1.0f + std::abs(pair.reference.state(r))))
            << c.name << " state " << r;
}
} // namespace

TEST(FusedPortRun, ClippersSoundAsTheirStep)
{
    for (const float rate : {192000.0f, 176400.0f})
        for (const float peak : {0.3f, 3.0f, 30.0f})
        {
            const Case c{"peak " + std::to_string(peak), peak};
            for (const bool rhythm : {false, true})
            {
                Pair<3> lead([&](NonlinearPortStage<3>& s)
                             {
                                 s.setOutputRow(BritSilverClippers::leadOutput);
                                 loadBritSilverLeadClipperTable(s.portTable());
                                 ASSERT_TRUE(s.design(BritSilverClippers::leadNetwork(0.9f, rhythm), rate));
                             });
                expectSameSound(lead, rate, {"lead, rhythm " + std::to_string(rhythm) + ", " + c.name, peak});
            }
            for (const bool leadChannel : {false, true})
            {
                Pair<2> toneMatching([&](NonlinearPortStage<2>& s)
                                     {
                                         s.setOutputRow(BritSilverClippers::toneMatchingOutput);
                                         BritSilverClippers::fillDiodePairTable(s.portTable());
                                         ASSERT_TRUE(s.design(BritSilverClippers::toneMatchingNetwork(leadChannel), rate));
                                     });
                expectSameSound(toneMatching, rate, {"tone matching, lead " + std::to_string(leadChannel) + ", " + c.name, peak});
            }
            Pair<4> rhythmClipper([&](NonlinearPortStage<4>& s)
                                  {
                                      s.setOutputRow({.state = {0.316f}});
                                      BritSilverClippers::fillDiodePairTable(s.portTable());
                                      ASSERT_TRUE(s.design(BritSilverClippers::rhythmNetwork(), rate));
                                  });
            expectSameSound(rhythmClipper, rate, {"rhythm, " + c.name, peak});
        }
}
