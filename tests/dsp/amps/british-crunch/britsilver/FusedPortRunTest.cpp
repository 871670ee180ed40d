// The lead heads' clippers run fused (FusedPortRun) sound as the stage's own per-sample step: each
// clipper network at its 4x rate, over a phrase and a level sweep from barely clipping to hard clipping,
// and the state kept back into the stage carries on as the stage would. The one-state block form does
// the same for a power tube's grid coupling stage.
#include "dsp/amps/british-crunch/FusedPortRun.h"
#include "dsp/amps/british-crunch/GridDiodeCurve.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverClippers.h"
#include "dsp/amps/british-crunch/britsilver/BritSilverStageCurves.h"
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
constexpr int block = 256; // a 64-sample block at 4x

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

// The worst comparison over the cases, for the test's record.
Comparison worst{-300.0, 0.0};

template <int N> void expectSameSound(Pair<N>& pair, float peak, const std::string& name)
{
    // The phrase at 48 kHz, each sample held for the clipper's four.
    const std::vector<float> x = phraseAndSweep(48000.0f, peak);
    std::vector<float> fast, ref, out;
    for (float v : x)
        fast.insert(fast.end(), 4, v);
    pair.play(fast, ref, out);
    const Comparison c = compare(ref, out, 4.0 * 48000.0);
    EXPECT_LT(c.differenceDb, -60.0) << name;
    EXPECT_LT(c.worstBandDb, 0.1) << name;
    worst = {std::max(worst.differenceDb, c.differenceDb), std::max(worst.worstBandDb, c.worstBandDb)};
    // The state kept back carries on where the step's does.
    for (int r = 0; r < N; ++r)
        EXPECT_NEAR(pair.fused.state(r), pair.reference.state(r), 1e-3f * (1.0f + std::abs(pair.reference.state(r))))
            << name << ", state " << r;
}
} // namespace

// Within 0.1 dB in every third-octave band and a difference 60 dB under the signal, from a peak that
// barely opens the diodes to one that clips hard.
TEST(FusedPortRun, ClippersSoundAsTheirStep)
{
    constexpr float rate = 4.0f * 48000.0f;
    for (const float peak : {0.3f, 3.0f, 30.0f})
    {
        const std::string level = ", peak " + std::to_string(peak) + " V";
        for (const bool rhythm : {false, true})
        {
            Pair<3> lead([&](NonlinearPortStage<3>& s)
                         {
                             s.setOutputRow(BritSilverClippers::leadOutput);
                             loadBritSilverLeadClipperTable(s.portTable());
                             ASSERT_TRUE(s.design(BritSilverClippers::leadNetwork(0.9f, rhythm), rate));
                         });
            expectSameSound(lead, peak, "lead clipper, rhythm " + std::to_string(rhythm) + level);
        }
        for (const bool leadChannel : {false, true})
        {
            Pair<2> toneMatching([&](NonlinearPortStage<2>& s)
                                 {
                                     s.setOutputRow(BritSilverClippers::toneMatchingOutput);
                                     BritSilverClippers::fillDiodePairTable(s.portTable());
                                     ASSERT_TRUE(s.design(BritSilverClippers::toneMatchingNetwork(leadChannel), rate));
                                 });
            expectSameSound(toneMatching, peak, "tone-matching clipper, lead " + std::to_string(leadChannel) + level);
        }
        Pair<4> rhythmClipper([&](NonlinearPortStage<4>& s)
                              {
                                  s.setOutputRow({.state = {0.316f}});
                                  BritSilverClippers::fillDiodePairTable(s.portTable());
                                  ASSERT_TRUE(s.design(BritSilverClippers::rhythmNetwork(), rate));
                              });
        expectSameSound(rhythmClipper, peak, "rhythm clipper" + level);
    }
    RecordProperty("worst_difference_dB", std::to_string(worst.differenceDb));
    RecordProperty("worst_band_dB", std::to_string(worst.worstBandDb));
}

// A power tube's grid coupling stage (22 nF from 60.5 kOhm into a node that 220 kOhm returns to the -40 V
// bias, 7.6 kOhm to the grid) through the one-state block form, in runs of odd lengths so that the
// vector passes end in partial runs: from a peak that leaves the grid cut off to one that drives it far
// into grid current, within the same bounds as the clippers.
TEST(FusedPortRun, OneStateBlockFormSoundsAsItsStep)
{
    constexpr float rate = 4.0f * 48000.0f, bias = -40.0f, pole = -162.040558f;
    using Stage = NonlinearPortStage<1, 3>;
    Stage::Network network;
    network.A = {{{pole}}};
    network.B = {{{-pole, 0.0f, pole}}};
    network.c = {35648924.0f};
    network.d = {-0.784276307f};
    network.e = {0.784276307f, -1.0f, 0.215723619f};
    network.f = -55059.1953f;
    for (const float peak : {20.0f, 60.0f, 300.0f})
    {
        Stage reference, fused;
        for (Stage* s : {&reference, &fused})
        {
            s->allocate();
            s->portTable().allocateUniform(2001, 0.0f, 1.0f);
            fillGridDiodeCurve(s->portTable(), 0.0f, 0.0f);
            ASSERT_TRUE(s->design(network, rate));
            s->setOutputRow({.state = {-0.784276307f},
                             .input = {0.784276307f, 0.0f, 0.215723619f},
                             .current = -53059.1953f});
            s->setRestState({.x = {-bias}, .up = {0.0f, 0.0f, bias}, .v = bias});
            s->reset();
        }
        std::vector<float> fast, ref;
        for (float v : phraseAndSweep(48000.0f, peak))
            fast.insert(fast.end(), 4, v);
        for (float v : fast)
            ref.push_back(reference.step({v, 0.0f, bias}));
        std::vector<float> out = fast;
        const int runs[] = {256, 37, 1, 64, 101};
        for (size_t at = 0, k = 0; at < out.size(); ++k)
        {
            const int n = std::min(runs[k % std::size(runs)], int(out.size() - at));
            FusedPortRun<1, 3> run(fused);
            run.process(out.data() + at, n);
            run.keepInto(fused);
            at += size_t(n);
        }
        const Comparison c = compare(ref, out, rate);
        EXPECT_LT(c.differenceDb, -60.0) << peak;
        EXPECT_LT(c.worstBandDb, 0.1) << peak;
        EXPECT_NEAR(fused.state(0), reference.state(0), 1e-3f * (1.0f + std::abs(reference.state(0))))
            << peak;
        RecordProperty("difference_dB_at_" + std::to_string(int(peak)) + "_V",
                       std::to_string(c.differenceDb));
    }
}
