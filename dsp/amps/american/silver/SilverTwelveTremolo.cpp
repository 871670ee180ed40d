/*
 * Multiplies the signal by a gain that a sine sweeps along a stored curve. The rate and the sample
 * rate together set the phase increment, and process turns each phase into a modulator value and
 * then a gain. setSpeed works from the range that prepare stores, so it belongs after prepare.
 */
#include "dsp/amps/american/silver/SilverTwelveTremolo.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The known points of the gain curve (modulator value, curve value): it rises steeply from its held
// start and flattens towards 1.
constexpr CurveAnchor curveRows[] = {{0.5339197516441345, 0.513498},
                                     {0.58076, 0.554713},
                                     {0.65103, 0.629215},
                                     {0.76813, 0.82054},
                                     {0.88524, 0.937823},
                                     {1.0, 0.94818}};
} // namespace

const std::array<float, SilverTwelveTremolo::curvePoints> SilverTwelveTremolo::curve =
    toFloatTable<curvePoints>(monotoneCubic(curveRows, uniformGrid(curveStart, 1.0, curvePoints)));

void SilverTwelveTremolo::prepare(const float range[2], const float* values, int count, float start)
{
    low = range[0];
    high = range[1];
    rate = low;
    updateIncrement();
    gainCurve.release();
    gainCurve.setTable(values, count, start, 1.0f, 0.0f, 0.0f);
    prepared = true;
}

void SilverTwelveTremolo::release()
{
    gainCurve.release();
    prepared = false;
}

void SilverTwelveTremolo::setSampleRate(float sampleRate)
{
    fs = sampleRate;
    updateIncrement();
}

void SilverTwelveTremolo::setDepth(float d)
{
    depth = d;
    // The power lifts small depths: 0.5 becomes about 0.76. Negative depths are held at 0 first,
    // as pow would give NaN for them.
    shaped = std::pow(std::max(d, 0.0f), 0.4f);
    if (d == 0.0f) phase.restart();
}

void SilverTwelveTremolo::setSpeed(float speed)
{
    // With the range 4 to 10, speed 0.5 gives 4 + 0.25 * 6 = 5.5 Hz.
    rate = low + speed * speed * (high - low);
    updateIncrement();
}

void SilverTwelveTremolo::process(const float* in, float* out, int n)
{
    if (!(depth > 0.0f) || !prepared)
    {
        if (in != out) std::copy(in, in + n, out);
        return;
    }
    const float half = 0.5f * shaped;
    for (int i = 0; i < n; ++i)
    {
        const float s = std::sin(2.0f * std::numbers::pi_v<float> * phase.next(increment));
        // At a shaped depth of 0.76 the modulator runs from 0.24 to 1. With curve as the table,
        // values below 0.534 read 0.5135, so the gain swings between 2 * 0.5135 - 1 = 0.027 and
        // 0.896.
        out[i] = gainAt(1.0f - half + half * s) * in[i];
    }
}

} // namespace QN::ZRB::FX::VN3
