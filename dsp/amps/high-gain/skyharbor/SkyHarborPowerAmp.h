#pragma once

#include "dsp/amps/framework/SolvedSupplyStage.h"
#include "dsp/blocks/filters/FilterSection.h"

namespace QN::ZRB::FX::VN3
{

// The power-amp half of the Sky Harbor heads: the input level, the presence peak, the push-pull stage
// read from its solved table and loaded by its sagging diode supply (at twice the rate while the
// power-amp oversampling is on), the 15 Hz output high-pass and the output level. The heads differ only
// in their numbers.
class SkyHarborPowerAmp
{
public:
    // The presence peak at the knob value p: centre baseHz + hzPerUnit p (prewarped), height
    // peakDb p^peakPower dB, damping q0 + qPerUnit p.
    struct PresenceLaw
    {
        float baseHz, hzPerUnit, peakDb, peakPower, q0, qPerUnit;
    };

    struct Numbers
    {
        PresenceLaw presence;
        SolvedSupplyStage::Numbers stage;
    };

    explicit SkyHarborPowerAmp(const Numbers& numbers);

    // The stage's table, the supply and its diode table.
    void prepare() { power.prepare(); }
    void release() { power.release(); }

    // The filters at the base rate fs, the supply network at the stage's rate; the supply restarts from
    // its rest state.
    void design(float fs, float stageRate);
    void designPresence(float p, float fs);
    void setSupplyVoltage(float volts) { power.setSupplyVoltage(volts); }
    void setInputGain(float g) { inputGain = g; }
    void setOutputGain(float g) { outputGain = g; }

    // Clears the filters and the converters and puts the supply at its rest state.
    void clear();
    void clearConverters() { power.clearConverters(); }

    // in to out (they may be the same); `work` holds 2n samples.
    void process(const float* in, float* out, int n, bool oversampled, float* work);

    float supplyVoltage() const { return power.supplyVoltage(); }
    float gainIn() const { return inputGain; }
    float gainOut() const { return outputGain; }
    const DiodeSupplyPowerStage& stage() const { return power.stage(); }
    const SolvedNonlinearityTable& stageTable() const { return power.table(); }
    const TK::BiquadSection& presenceFilter() const { return presence; }

private:
    const PresenceLaw& law;
    SolvedSupplyStage power;
    TK::BiquadSection presence;
    TK::FirstOrderSection outputHighpass;
    float inputGain = 1.0f, outputGain = 1.0f;
};

} // namespace QN::ZRB::FX::VN3
