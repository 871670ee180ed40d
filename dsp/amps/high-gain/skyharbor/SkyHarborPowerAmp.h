#pragma once

#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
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

    // What is known of the stage's table: its drive range and grid, its output at the two ends of the
    // drive range on the middle curve, and the two supply currents at rest.
    struct TableNumbers
    {
        int points;
        float driveLo, driveHi;
        std::array<float, 3> axis1, axis2;
        float outputAtLo, outputAtHi;
        float restCurrent1, restCurrent2;
    };

    struct Numbers
    {
        PresenceLaw presence;
        TableNumbers table;
        DiodeSupplyPowerStage::Numbers supply;
        std::array<float, 3> restState;      // the supply's node voltages (and choke current) at rest
        std::array<float, 2> restCurrents;   // the scaled tube currents the supply sees at rest
        float diodeLo, diodeHi;              // the range of the supply-diode table
    };

    explicit SkyHarborPowerAmp(const Numbers& numbers);

    // The stage's table, the supply and its diode table.
    void prepare();
    void release();

    // The filters at the base rate fs, the supply network at the stage's rate; the supply restarts from
    // its rest state.
    void design(float fs, float stageRate);
    void designPresence(float p, float fs);
    void setSupplyVoltage(float volts);
    void setInputGain(float g) { inputGain = g; }
    void setOutputGain(float g) { outputGain = g; }

    // Clears the filters and the converters and puts the supply at its rest state.
    void clear();
    void clearConverters() { stageRate.clear(); }
    void restartSupply();

    // in to out (they may be the same); `work` holds 2n samples.
    void process(const float* in, float* out, int n, bool oversampled, float* work);

    float supplyVoltage() const { return supplyNumbers.supplyVoltage; }
    float gainIn() const { return inputGain; }
    float gainOut() const { return outputGain; }
    const DiodeSupplyPowerStage& stage() const { return power; }
    const SolvedNonlinearityTable& stageTable() const { return table; }
    const TK::BiquadSection& presenceFilter() const { return presence; }

private:
    DiodeSupplyPowerStage::RestState restState() const;

    const Numbers& numbers;
    DiodeSupplyPowerStage::Numbers supplyNumbers;
    SolvedNonlinearityTable table;
    DiodeSupplyPowerStage power;
    TK::BiquadSection presence;
    TK::FirstOrderSection outputHighpass;
    OversampledBlock stageRate;
    float inputGain = 1.0f, outputGain = 1.0f;
};

} // namespace QN::ZRB::FX::VN3
