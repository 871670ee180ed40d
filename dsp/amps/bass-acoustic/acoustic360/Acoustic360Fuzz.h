#pragma once

#include "dsp/amps/framework/NonlinearPortStage.h"
#include "dsp/amps/framework/OversampledStageCurve.h"
#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SampleBuffer.h"

namespace QN::ZRB::FX::VN3
{

// The 360 head's built-in fuzz: a high-gain inverting input network, a first transistor curve, a
// coupling capacitor into a junction (its current against its voltage, solved per sample) that charges
// on the peaks, a second transistor curve, and two third-order filters set by "Fuzz Attack": one on the
// signal before the junction, one on the fuzzed signal, summed. "Fuzz Gain" sets the output level. The
// curves run 4x between half-band filters when the kernel asks.
class Acoustic360Fuzz
{
public:
    static const StoredCurve firstCurve, secondCurve, junctionCurrent;
    // The capacitor's charge at rest: the junction at its zero-current voltage.
    static constexpr float restCharge = -0.28182799f;

    Acoustic360Fuzz();

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int n);
    // From in to out (distinct blocks of n samples).
    void process(const float* in, float* out, int n, bool oversampled);
    // Starts the oversampled curves from silence.
    void clearOversampling();

    void setGain(float x);
    void setAttack(float x);

    bool isReady() const { return ready; }
    float attackCompensation() const { return compensation; }
    const TK::TransferCurveTable& firstTable() const { return curve1.table; }
    const TK::TransferCurveTable& secondTable() const { return curve2.table; }
    const TK::BreakpointTable& junctionTable() const { return junction.portTable(); }
    // The junction's output at the present charge with no input.
    float idleJunctionOutput() const;

private:
    void designInputNetwork();
    void designAttackFilters();
    void designJunction();
    void runJunction(const float* e, float* out, int n);

    bool ready = false;
    float rate = 0.0f;
    float attack = 0.1796875f, level = 0.5f, compensation;
    NonlinearPortStage<1> junction;
    TK::SeventhOrderSectionD inputNetwork{};
    TK::ThirdOrderSection cleanFilter{}, fuzzFilter{};
    OversampledStageCurve curve1, curve2;
    TK::SampleBuffer side;
};

} // namespace QN::ZRB::FX::VN3
