#pragma once

#include "dsp/amps/british-crunch/britsilver/BritLeadPreamp.h"
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/FlexiPowerAmpStage.h"

namespace QN::ZRB::FX::VN3
{

// What the lead heads' kernels share around their own power halves: the preamp and the
// supply-coupled push-pull stage, with their life cycle in the frame's slots. A head brings its
// numbers and the stages between the two (its hooks buildPowerHalf, freePowerHalf, designPowerHalf,
// clearPowerHalf) and its processPowerAmp. The clippers follow the preamp's oversampling flag (4x), the
// power stage the power amp's (2x).
template <typename Kernel> class BritLeadHead : public AmpKernelFrame<Kernel>
{
public:
    void setGain(float x) { preamp.setGain(x); }

protected:
    BritLeadHead(const BritLeadPreamp::Numbers& numbers, const FlexiPowerAmpMember& powerStage)
        : preamp(numbers), power(powerStage)
    {
    }

    BritLeadPreamp preamp;
    FlexiPowerAmpStage<3> power;

private:
    friend AmpKernelFrame<Kernel>;

    Kernel& head() { return static_cast<Kernel&>(*this); }

    void buildTables()
    {
        preamp.buildTables();
        head().buildPowerHalf();
        power.prepare();
    }
    void freeTables()
    {
        preamp.freeTables();
        head().freePowerHalf();
        power.release();
    }
    void designStages()
    {
        preamp.design(this->sampleRate(), this->preampOversampling());
        head().designPowerHalf();
        power.setOversampling(this->powerAmpOversampling());
        power.setSampleRate(this->sampleRate());
    }
    void allocateStages(int n) { power.setMaxBlockSize(n); }
    void applyOversampling()
    {
        if (!this->isPrepared() || this->sampleRate() <= 0.0f) return;
        preamp.setOversampling(this->preampOversampling());
        power.setOversampling(this->powerAmpOversampling());
    }
    void applyFullPowerAmpModel() { power.setFullCircuitModel(this->fullPowerAmpModel()); }
    void clearState()
    {
        preamp.clear();
        head().clearPowerHalf();
        power.reset();
    }
    void processPreamp(const float* in, float* out, int n) { preamp.process(in, out, n, this->workBuffer()); }
};

} // namespace QN::ZRB::FX::VN3
