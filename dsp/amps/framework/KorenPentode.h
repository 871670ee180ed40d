#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The constants and the three tables that stand in for log(1 + e^x), x^ex and
// atan(x) when a kernel evaluates the pentode equations after Koren per sample.
struct KorenPentode
{
    bool ready = false;
    float kp = 0.0f, inverseKp = 0.0f, inverseMu = 0.0f, inverseKvb = 0.0f, twoOverKg1 = 0.0f, ex = 0.0f;
    TK::TransferCurveTable softplus;
    TK::TransferCurveTable power;
    TK::TransferCurveTable arctangent;

    void prepare(float kpValue, float mu, float kvb, float kg1, float exponent);
    void release();
};

// Sets both end slopes of a breakpoint curve and fills every point with the
// three-halves-power tube diode current of type 0 at the point's voltage.
void fillChildLangmuirCurve(TK::BreakpointTable& curve, float slopeBelow, float slopeAbove);

} // namespace QN::ZRB::FX::VN3
