#include "dsp/amps/framework/MarlowToneStack.h"
#include "tests/dsp/amps/framework/ContinuousResponse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace QN::ZRB::FX::VN3;

namespace
{
struct Head
{
    const char* name;
    const MarlowToneStackParts& parts;
    double lowestBass, lowestMid; // where the kernel clamps its bass and middle positions
};
const Head jtm45{"QV Gold", MarlowToneStacks::jtm45, 0.01, 0.0};
const Head afd{"AFD 100", MarlowToneStacks::afd, 0.001, 0.001};
const Head brit8000{"Brit 8000", MarlowToneStacks::brit8000, 0.001, 0.001};

double gainDb(const Head& head, double bass, double mid, double treble, double hz)
{
    const double b = std::pow(std::max(bass, head.lowestBass), 3.3219281);
    return 20.0 * std::log10(magnitude(marlowToneStack(head.parts, b, std::max(mid, head.lowestMid), treble), hz));
}
} // namespace

// Each head's stack against its measured gains at 100 Hz, 400 Hz, 1, 3 and 10 kHz (given to 0.1 dB), within
// 0.1 dB: its defaults, everything at 5, at 10 and at 0.
TEST(MarlowToneStack, EachHeadMeetsItsMeasuredGains)
{
    const double hz[] = {100, 400, 1000, 3000, 10000};
    const struct
    {
        const Head& head;
        double bass, mid, treble;
        std::array<double, 5> measured;
    } rows[] = {
        {jtm45, 0.92, 0.8, 0.54, {-3.0, -7.6, -6.5, -4.0, -3.4}},
        {jtm45, 0.5, 0.5, 0.5, {-4.5, -7.8, -7.9, -5.0, -4.4}},
        {jtm45, 1, 1, 1, {-3.9, -7.7, -4.7, -1.0, -0.1}},
        {jtm45, 0, 0, 0, {-12.8, -11.5, -14.3, -21.3, -31.2}},
        {afd, 0.71, 0.32, 1, {-3.8, -10.8, -7.9, -1.7, -0.3}},
        {afd, 0.5, 0.5, 0.5, {-4.6, -8.1, -8.9, -5.5, -4.6}},
        {afd, 1, 1, 1, {-3.7, -8.2, -5.6, -1.4, -0.2}},
        {afd, 0, 0, 0, {-13.8, -12.3, -14.8, -21.3, -31.1}},
        {brit8000, 0.4, 0.5, 0.6, {-6.3, -7.8, -7.6, -4.4, -3.5}},
        {brit8000, 0.5, 0.5, 0.5, {-4.6, -7.9, -8.2, -5.2, -4.5}},
        {brit8000, 1, 1, 1, {-3.9, -7.9, -5.0, -1.1, -0.2}},
        {brit8000, 0, 0, 0, {-12.9, -11.6, -14.4, -21.4, -31.3}},
    };
    for (const auto& r : rows)
        for (size_t f = 0; f < 5; ++f)
            EXPECT_NEAR(gainDb(r.head, r.bass, r.mid, r.treble, hz[f]), r.measured[f], 0.1)
                << r.head.name << " at " << r.bass << "/" << r.mid << "/" << r.treble << ", " << hz[f] << " Hz";
}

// A passive stack blocks DC and passes the treble pot's top at the highest frequencies with the treble up.
TEST(MarlowToneStack, BlocksDcAndPassesTheTopWithTheTrebleUp)
{
    for (const Head* head : {&jtm45, &afd, &brit8000})
    {
        EXPECT_LT(gainDb(*head, 0.5, 0.5, 0.5, 0.01), -60.0) << head->name;
        EXPECT_NEAR(gainDb(*head, 0.5, 0.5, 1.0, 100000.0), 0.0, 0.2) << head->name;
    }
}
