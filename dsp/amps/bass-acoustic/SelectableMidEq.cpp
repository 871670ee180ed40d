/*
 * Turns the mid knob and the selector into one peaking filter: each setter stores its value and
 * calls redesign(), which reads gain, centre and band edges off the curves at the knob and gives
 * the filter new coefficients. prepare() fills the curves from the tables below but designs
 * nothing, so the coefficients come with the next setter call. After release() the setters only
 * store their values again.
 */
#include "dsp/amps/bass-acoustic/SelectableMidEq.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <initializer_list>

namespace QN::ZRB::FX::VN3
{
namespace
{

constexpr int points = 7;
constexpr float knobPoints[points] = {0.0f, 0.1f, 0.3f, 0.5f, 0.6f, 0.8f, 1.0f};
// The same gain curve at every position.
constexpr float gainPoints[points] = {-22.0f, -6.0f, -1.5f, 0.0f, 1.0f, 3.5f, 11.0f};

struct PositionPoints
{
    // In Hz. The upper edge must stay above the lower one, as their difference is a divisor in
    // redesign().
    float centre[points], lower[points], upper[points];
};

// By selector position, at the knob points above.
constexpr PositionPoints positionPoints[SelectableMidEq::positions] = {
    {{250, 253, 255, 255, 260, 255, 250},
     {98, 30, 16, 16, 16, 15, 95},
     {635, 2075, 3585, 3585, 3885, 2790, 655}},
    {{530, 538, 542, 542, 550, 540, 530},
     {325, 128, 75, 75, 70, 105, 317},
     {870, 2170, 3640, 3640, 3945, 2710, 880}},
    {{920, 930, 920, 920, 945, 940, 920},
     {525, 200, 115, 115, 110, 155, 510},
     {1620, 4280, 7235, 7235, 7985, 5410, 1645}},
    {{1605, 1650, 1650, 1650, 1655, 1652, 1605},
     {1120, 540, 345, 345, 330, 450, 1120},
     {2280, 4685, 7235, 7235, 7985, 5740, 2310}},
    {{2780, 2805, 2940, 2930, 2910, 2950, 2790},
     {1580, 560, 2590, 2590, 2600, 2450, 1590},
     {4850, 13350, 21800, 21000, 21500, 15900, 4880}},
};

// A curve over the knob points, constant beyond both ends.
void fillCurve(TK::BreakpointTable& curve, const float (&values)[points])
{
    float pairs[2 * points];
    for (int i = 0; i < points; ++i)
    {
        pairs[2 * i] = knobPoints[i];
        pairs[2 * i + 1] = values[i];
    }
    curve.setPoints(pairs, points, 0.0f, 0.0f);
}

} // namespace

void SelectableMidEq::prepare()
{
    fillCurve(gainDb, gainPoints);
    for (int p = 0; p < positions; ++p)
    {
        fillCurve(bands[p].centre, positionPoints[p].centre);
        fillCurve(bands[p].lower, positionPoints[p].lower);
        fillCurve(bands[p].upper, positionPoints[p].upper);
    }
    ready = true;
}

void SelectableMidEq::release()
{
    gainDb.release();
    for (Band& band : bands)
        for (TK::BreakpointTable* curve : {&band.centre, &band.lower, &band.upper})
            curve->release();
    ready = false;
}

void SelectableMidEq::setSampleRate(float fs)
{
    sampleRate = fs;
    redesign();
}

void SelectableMidEq::setLevel(float x)
{
    level = x;
    redesign();
}

void SelectableMidEq::setPosition(int32_t selector)
{
    // A selector of 7 becomes 4 and -1 becomes 0, which keeps the index into bands in range; the
    // level needs no clamp, as the curves hold their end values.
    selected = std::clamp(selector, int32_t(0), int32_t(positions - 1));
    redesign();
}

void SelectableMidEq::redesign()
{
    if (sampleRate == 0.0f || !ready) return;
    const Band& band = bands[selected];
    const float centre = band.centre.lookup(level);
    // Q is centre over bandwidth: at position 0 the knob at 0 gives 250 / (635 - 98), about 0.47,
    // and at 0.5 gives 255 / (3585 - 16), about 0.07.
    const float q = centre / (band.upper.lookup(level) - band.lower.lookup(level));
    float b[3], a[2];
    TK::designBiquadPeak(b, a, 1.0f, gainDb.lookup(level), centre, q, sampleRate);
    filter.setCoefficients(b, a);
}

} // namespace QN::ZRB::FX::VN3
