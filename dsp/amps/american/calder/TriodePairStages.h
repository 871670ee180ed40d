#pragma once

#include "dsp/amps/american/calder/TriodeCurveStage.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"

namespace QN::ZRB::FX::VN3
{

// What the two-triode heads hold in common: both triodes, the tone stack's record and the power
// section, with their shared life cycle. The kernels keep the filters between them.
template <typename ToneStack> struct TriodePairStages
{
    explicit TriodePairStages(const FlexiPowerAmpMember& member) : power(member) {}

    void prepare(const TriodeCurveData& firstCurve, const TriodeCurveData& secondCurve)
    {
        first.build(firstCurve);
        second.build(secondCurve);
        toneStack.allocate();
        power.prepare();
    }
    void release()
    {
        first.release();
        second.release();
        toneStack.release();
        power.release();
    }
    void clearTriodes()
    {
        first.clear();
        second.clear();
    }
    void reset()
    {
        if (toneStack.isReady()) toneStack.resetState();
        clearTriodes();
        power.reset();
    }
    const TriodeCurveStage& triode(int i) const { return i == 0 ? first : second; }

    TriodeCurveStage first, second;
    ToneStack toneStack;
    FlexiPowerAmpStage<3> power;
};

} // namespace QN::ZRB::FX::VN3
