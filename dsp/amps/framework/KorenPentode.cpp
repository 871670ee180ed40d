/*
 * Samples the pentode equations' curves into lookup tables. Preparing stores the constants, fills
 * three tables and only then sets the ready flag; releasing frees the tables and clears it.
 */
#include "dsp/amps/framework/KorenPentode.h"

#include "dsp/amps/framework/ChildLangmuir.h"

#include <cmath>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int tableSize = 2000;

template <typename Function>
void fillTable(TK::TransferCurveTable& table, float lo, float hi, float below, float above, Function y)
{
    std::vector<float> values(tableSize);
    // Dividing by tableSize - 1 puts the end samples on lo and hi: for softplus, i = 0 gives -21
    // and i = 1999 gives 21.
    for (int i = 0; i < tableSize; ++i)
        values[size_t(i)] = y(double(lo) + (double(hi) - double(lo)) * i / (tableSize - 1));
    table.setTable(values.data(), tableSize, lo, hi, below, above);
}
} // namespace

void KorenPentode::prepare(float kpValue, float mu, float kvb, float kg1, float exponent)
{
    kp = kpValue;
    inverseKp = 1.0f / kpValue;
    inverseMu = 1.0f / mu;
    inverseKvb = 1.0f / kvb;
    twoOverKg1 = 2.0f / kg1;
    ex = exponent;

    // Past 21, log(1 + e^x) exceeds x by under 1e-9, hence the end slopes 0 and 1.
    fillTable(softplus, -21.0f, 21.0f, 0.0f, 1.0f, [](double x) { return float(std::log(std::exp(x) + 1.0)); });
    const float top = (inverseMu + 0.3f) * 500.0f;
    // The upper slope is the derivative of x^exponent at top, continuing the curve along its
    // tangent.
    fillTable(power, 0.0f, top, 0.0f, exponent * std::pow(top, exponent - 1.0f),
              [exponent](double x) { return float(std::pow(x, double(exponent))); });
    fillTable(arctangent, 0.0f, 500.0f / kvb, 1.0f, 0.0f, [](double x) { return float(std::atan(x)); });
    ready = true;
}

void KorenPentode::release()
{
    softplus.release();
    power.release();
    arctangent.release();
    ready = false;
}

void fillChildLangmuirCurve(TK::BreakpointTable& curve, float slopeBelow, float slopeAbove)
{
    curve.setSlopes(slopeBelow, slopeAbove);
    // Only y is written, so the caller must have set each x beforehand.
    for (int i = 0; i < curve.count; ++i)
        curve.entries[i].y = childLangmuirCurrent(0, curve.entries[i].x);
    curve.updateSlopes();
}

} // namespace QN::ZRB::FX::VN3
