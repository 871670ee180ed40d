#pragma once

#include "dsp/amps/framework/NonlinearPortStage.h"
#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3
{

// The table-driven push-pull power section: a coupling stage into the phase splitter, the splitter's two
// output curves, one grid coupling stage per power tube (grid current clamps each grid against its
// -40 V bias), one plate curve per tube and the push-pull difference. The three coupling stages are
// one-state networks with a grid-cathode port. No supply network, no solved table.
//
// The owner runs the section at its kernel rate or oversampled (design at the rate it runs at) and may
// put its own networks between the two halves. Both halves work in place.
class PushPullPowerStage
{
public:
    using CouplingStage = NonlinearPortStage<1, 3>; // inputs: signal, cathode, the grid leak's return

    static constexpr float pushPullScale = 0.0667f;
    static constexpr float inputCathode = 4.5f;
    static constexpr float gridBias = -40.0f;

    // The points of each coupling stage's grid junction table over 0..1 V.
    static constexpr int junctionPoints = 201;

    // Loads the three curves, allocates the coupling stages and fills their grid tables with `points`
    // points each.
    void prepare(int points = junctionPoints);
    void release();
    // Designs the three coupling stages at `rate` and loads their rest states.
    void design(float rate);
    // Loads the rest states: every state, previous input, port voltage and current at rest.
    void reset();
    // Loads the settled states instead: each grid stage charged to its bias, where the rest state leaves
    // it to charge from 0 (a transient of its own at the output); silence in is then silence out from the
    // first sample. The input coupling stage's rest state is already its equilibrium.
    void settle();

    // The input coupling stage, sample by sample.
    void processInputCoupling(float* samples, int count);
    // Splitter, grid stages, tube curves and difference, sample by sample; in may equal out.
    void processPushPull(const float* in, float* out, int count);

    const CouplingStage& inputCouplingStage() const { return inputCoupling; }
    const CouplingStage& gridStage(int side) const { return side == 0 ? sideA : sideB; }

private:
    CouplingStage inputCoupling, sideA, sideB;
    TK::TransferCurveTable splitterA, splitterB, powerTube;
};

} // namespace QN::ZRB::FX::VN3
