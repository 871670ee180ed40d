#pragma once

#include "dsp/amps/framework/DiodeSupplyPowerStage.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

#include <array>
#include <span>

namespace QN::ZRB::FX::VN3
{

// A push-pull stage read from its solved table and loaded by its sagging diode supply, at the base rate
// or at twice the rate. The table is fitted at prepare from what a head knows of its stage: the output on
// the middle curve (its two ends, or points through the drive range) and the rest currents.
class SolvedSupplyStage
{
public:
    struct TableNumbers
    {
        int points;
        float driveLo, driveHi;
        std::array<float, 3> axis1, axis2;
        float outputAtLo, outputAtHi;     // the middle curve's ends
        float restCurrent1, restCurrent2; // the two tube currents at rest on the middle curve
        // Where the middle curve is known through the range: its points. Otherwise a hyperbolic tangent
        // on each side through 0 reaches each end value, the small-signal gain 1.31 times the end value
        // over the end drive.
        std::span<const CurveAnchor> middleShape{};
        // How far each current rises at the full swing, in rest values.
        std::array<double, 2> currentRise{1.0, 1.0};
    };

    struct Numbers
    {
        TableNumbers table;
        DiodeSupplyPowerStage::Numbers supply;
        std::array<float, 3> restState; // the supply's states at rest
        std::array<float, 2> restDraws; // the scaled tube currents the supply saw before the first sample
        float restDiodeCurrent = 0.0f;  // and the diode current
        float diodeLo, diodeHi;         // the range of the supply-diode table
        int supplyDiodes = 2;           // equal diodes in series in the supply: 2 or 3
        // A second table on the same circuit (another power setting), chosen block by block.
        const TableNumbers* secondTable = nullptr;
    };

    explicit SolvedSupplyStage(const Numbers& numbers);

    void prepare();
    void release();
    // The supply network at the stage's rate; the supply restarts from its rest state.
    void design(float stageRate);
    void setSupplyVoltage(float volts);
    void restart();
    void clearConverters() { rate.clear(); }

    // In place; `work` holds 2n samples. With a stand-in curve the curve runs in place of the circuit, at
    // the same rate, and the supply keeps its state.
    // `second` reads the second table.
    void process(float* samples, float* work, int n, bool oversampled,
                 const TK::TransferCurveTable* standIn = nullptr, bool second = false);
    // A stand-in curve: a table's output on its middle curve, on the table's own drive grid.
    void loadMiddleCurve(TK::TransferCurveTable& curve, bool second = false) const;

    float supplyVoltage() const { return supplyNumbers.supplyVoltage; }
    const DiodeSupplyPowerStage& stage() const { return power; }
    const SolvedNonlinearityTable& table(bool second = false) const { return second ? solvedSecond : solved; }

private:
    DiodeSupplyPowerStage::RestState restState() const;
    static void buildTable(SolvedNonlinearityTable& into, const TableNumbers& t);

    const Numbers& numbers;
    DiodeSupplyPowerStage::Numbers supplyNumbers;
    SolvedNonlinearityTable solved, solvedSecond;
    DiodeSupplyPowerStage power;
    OversampledBlock rate;
};

} // namespace QN::ZRB::FX::VN3
