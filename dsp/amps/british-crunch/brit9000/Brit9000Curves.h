#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/blocks/filters/BreakpointTable2.h"

#include <array>
#include <vector>

namespace QN::ZRB::FX::VN3
{

// The stored curves of the 9000, computed once per process from fitted device laws: the two triode
// stage curves, the first circuit's triode (its grid and plate currents against its grid-cathode
// voltage), the clipping diodes of the second circuit and the two variants of the solved power stage.
struct Brit9000Curves
{
    static constexpr int stagePoints = 5001;
    static constexpr float stageLo = -8.0f, stageHi = 12.0f;
    static constexpr float stage1SlopeAbove = -1.474964f, stage2SlopeAbove = 0.087506f;
    static constexpr float stage1First = 65.598f, stage2First = 81.695f;

    static constexpr int triodePoints = 5001;
    static constexpr float triodeFirstX = -8.0002f;
    static constexpr TK::BreakpointTable2::Slopes triodeSlopes{0.0f, 0.000497f, 0.0f, -0.000002f};

    static constexpr int clipPoints = 2701;
    static constexpr float clipLo = -2.7f, clipHi = 2.7f, clipEndSlope = 2.888545f;

    static constexpr int powerPoints = 2001;
    static constexpr float driveLo = -5.0f, driveHi = 5.0f;
    static constexpr std::array<float, 3> powerAxis1{400.0f, 435.0f, 470.0f}, powerAxis2{400.0f, 434.0f, 468.0f};
    static constexpr int supplyPoints = 2001;
    static constexpr float supplyLo = 0.0f, supplyHi = 2.0f;

    // The first circuit's triode at rest: its grid-cathode voltage and both currents there.
    static constexpr double restGridCathode = -0.9540973854314;
    static constexpr double restGridCurrent = -1.0009540973854314e-9, restPlateCurrent = 0.0006424894672818482;

    std::vector<float> stage1, stage2;  // stagePoints values over [stageLo, stageHi]
    std::vector<float> triode;          // triodePoints triples (vgk, grid current, plate current)
    std::vector<float> clip;            // clipPoints currents over [clipLo, clipHi]
    PowerTubeCurves power1, power0;     // Power Select 1 and 0; the two share their second current

    static const Brit9000Curves& shared();

    // The first circuit's triode by its laws (not the table): the grid current and the plate current on
    // the stage's load line, at the grid-cathode voltage v.
    static double gridCurrent(double v);
    static double plateCurrent(double v);
};

} // namespace QN::ZRB::FX::VN3
