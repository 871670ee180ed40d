// The mains canceller: hum goes, a note beside a mains line stays.
#include "dsp/blocks/filters/MainsNotch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using QN::ZRB::TK::MainsNotch;

namespace
{
constexpr float fs = 48000.0f;

double rmsOf(const std::vector<float>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(x.size() - from));
}

// Three seconds of a sine through a fresh canceller; the level kept over the last second, in dB.
double keptDb(double hz, float amplitude)
{
    std::vector<float> x(size_t(3 * fs));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / fs + 0.3));
    std::vector<float> y(x.size());
    MainsNotch notch;
    notch.setSampleRate(fs);
    for (size_t i = 0; i < x.size(); i += 256)
        notch.process(x.data() + i, y.data() + i, int(std::min<size_t>(256, x.size() - i)));
    const size_t from = size_t(2 * fs);
    return 20.0 * std::log10(rmsOf(y, from) / rmsOf(x, from));
}
} // namespace

TEST(MainsNotch, TakesOutHumAndKeepsANoteBesideALine)
{
    struct Case
    {
        double hz;
        float amplitude;
        double lowDb, highDb;
    };
    const Case cases[] = {
        {50.0, 0.01f, -200.0, -30.0},                                 // quiet hum: learnt fast
        {60.0, 0.01f, -200.0, -30.0},  {120.0, 0.01f, -200.0, -30.0}, // the rectifiers' ripple
        {50.05, 0.01f, -200.0, -10.0}, // a grid a little off its nominal frequency
        {55.0, 0.3f, -1.0, 1.0},       // A1, between the lines
        {98.0, 0.3f, -1.0, 1.0},       // G2, 2 Hz under a line
        {146.83, 0.3f, -0.1, 0.1},     // D3, far from any line
    };
    for (const Case& c : cases)
    {
        const double db = keptDb(c.hz, c.amplitude);
        EXPECT_GT(db, c.lowDb) << c.hz;
        EXPECT_LT(db, c.highDb) << c.hz;
    }
}
