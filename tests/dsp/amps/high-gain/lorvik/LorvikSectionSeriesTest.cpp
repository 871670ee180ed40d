#include "dsp/amps/high-gain/lorvik/LorvikSectionSeries.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace QN::ZRB::FX::VN3;
namespace TK = QN::ZRB::TK;

namespace
{
constexpr float fs = 48000.0f;
constexpr int sectionCount = 5;

// Sections of the kinds the paths run in series: the 15 Hz high-pass, a low resonance (where a section's
// recursion rounds the most), shelves and a low-pass near the top.
std::array<TK::BiquadSection, sectionCount> designed()
{
    std::array<TK::BiquadSection, sectionCount> s{};
    float b[3], a[2];
    const auto set = [&](size_t k)
    {
        s[k].setCoefficients(b, a);
        b[0] = 1.0f, b[1] = b[2] = a[0] = a[1] = 0.0f;
    };
    b[2] = a[1] = 0.0f;
    TK::designOnePoleHighpass(b, a, 1.0f, 15.0f, fs);
    set(0);
    TK::designBiquadPeak(b, a, 1.0f, -10.0f, 54.0f, 0.96f, fs);
    set(1);
    TK::designBiquadLowShelf(b, a, 0.85f, -7.4f, 114.0f, 0.42f, fs);
    set(2);
    TK::designBiquadHighShelf(b, a, 1.0f, -7.3f, 12700.0f, 0.2f, fs);
    set(3);
    TK::designBiquadLowpass(b, a, 1.0f, 11900.0f, 0.4f, fs);
    set(4);
    return s;
}

// One section in double, the design's own state.
struct Exact
{
    double b0, b1, b2, a1, a2, s0 = 0.0, s1 = 0.0;
    double operator()(double x)
    {
        const double y = b0 * x + s0;
        s0 = b1 * x - a1 * y + s1;
        s1 = b2 * x - a2 * y;
        return y;
    }
};

struct Case
{
    const char* name;
    std::vector<int> blocks;       // block lengths, in turn
    std::vector<uint32_t> running; // the sections that run in each block, in turn
    int settleEvery;               // the state handed back to the sections every this many blocks (0: never)
    int redesignEvery; // the high shelf designed again (as a control does) every this many blocks (0: never)
};
} // namespace

// Against the same sections in double, run one after another with the same ones running in each block:
// the series rounds about as much as the sections in float do (within a factor of two), whatever the block
// lengths, the switches, the hand-backs and the designs changed between blocks; a section that does not
// run keeps its state.
TEST(LorvikSectionSeries, RunsAsItsSectionsInTurnThroughBlocksSwitchesHandBacksAndNewDesigns)
{
    const Case cases[] = {
        {"all, whole chunks", {64}, {0b11111u}, 0, 0},
        {"all, odd blocks", {1, 17, 333, 5}, {0b11111u}, 0, 0},
        {"switched", {64, 17, 256}, {0b11111u, 0b10101u, 0u, 0b01110u, 0b11111u}, 0, 0},
        {"handed back", {23, 64, 7}, {0b11111u, 0b11011u}, 2, 0},
        {"redesigned", {64, 9}, {0b11111u}, 0, 3},
    };
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    std::vector<float> in(48000);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = (i / 6000) % 2 ? 0.0f : noise(random) + 0.5f * std::sin(0.01f * float(i));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto sections = designed();
        std::array<TK::BiquadSection*, sectionCount> members{};
        std::array<Exact, sectionCount> exact{};
        for (size_t k = 0; k < members.size(); ++k)
        {
            members[k] = &sections[k];
            const TK::BiquadSection& f = sections[k];
            exact[k] = {f.b[0], f.b[1], f.b[2], f.a[0], f.a[1]};
        }
        auto own = sections; // the same sections in float, one after another
        LorvikSectionSeries series;
        std::vector<float> out = in;
        double signal = 0.0, error = 0.0, ownError = 0.0;
        size_t at = 0;
        for (int block = 0; at < in.size(); ++block)
        {
            const int n = std::min(c.blocks[size_t(block) % c.blocks.size()], int(in.size() - at));
            const uint32_t running = c.running[size_t(block) % c.running.size()];
            std::vector<TK::BiquadSection*> given;
            for (size_t k = 0; k < members.size(); ++k)
                if (running >> k & 1u) given.push_back(members[k]);
            if (!given.empty())
            {
                if (!series.runs(given)) series.build(given);
                series.run(out.data() + at, n);
            }
            for (int i = 0; i < n; ++i, ++at)
            {
                double y = in[at];
                float z = in[at];
                for (size_t k = 0; k < exact.size(); ++k)
                    if (running >> k & 1u)
                    {
                        y = exact[k](y);
                        z = own[k].tick(z);
                    }
                ASSERT_TRUE(std::isfinite(out[at]));
                signal += y * y;
                error += (out[at] - y) * (out[at] - y);
                ownError += (z - y) * (z - y);
            }
            if (c.settleEvery > 0 && block % c.settleEvery == 0) series.settle();
            if (c.redesignEvery > 0 && block % c.redesignEvery == 0)
            {
                float b[3], a[2];
                TK::designBiquadHighShelf(b, a, 1.0f, float(block % 13) - 6.0f, 6200.0f, 2.47f, fs);
                sections[3].setCoefficients(b, a);
                own[3].setCoefficients(b, a);
                exact[3].b0 = b[0], exact[3].b1 = b[1], exact[3].b2 = b[2], exact[3].a1 = a[0],
                exact[3].a2 = a[1];
            }
        }
        const double errorDb = 10.0 * std::log10(error / signal),
                     ownDb = 10.0 * std::log10(ownError / signal);
        EXPECT_LT(errorDb, ownDb + 6.0) << "the sections' own rounding " << ownDb << " dB";
    }
}
