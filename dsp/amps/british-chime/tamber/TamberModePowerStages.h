#pragma once

#include "dsp/amps/framework/FlexiPowerAmpStage.h"

namespace QN::ZRB::FX::VN3
{

// The power stages of a head whose power switch exchanges them whole (tubes, supply voltage, rest state):
// one two-state stage per mode, both kept designed, the selected one playing.
class TamberModePowerStages
{
public:
    TamberModePowerStages(const FlexiPowerAmpMember& mode0, const FlexiPowerAmpMember& mode1, int selected)
        : low(mode0), high(mode1), selected(selected)
    {
    }

    void prepare();
    void release();
    void setMaxBlockSize(int n);
    void setSampleRate(float fs);
    void setOversampling(bool on);
    void setFullCircuitModel(bool on);

    // The mode's stage plays from now on, from its rest state.
    void select(int mode);
    // The playing stage back at its rest state.
    void reset() { now().reset(); }
    void process(float* samples, int n) { now().process(samples, n); }

    int mode() const { return selected; }
    const FlexiPowerAmpStage<2>& stage(int mode) const { return mode == 0 ? low : high; }

private:
    FlexiPowerAmpStage<2>& now() { return selected == 0 ? low : high; }

    FlexiPowerAmpStage<2> low, high;
    int selected;
};

} // namespace QN::ZRB::FX::VN3
