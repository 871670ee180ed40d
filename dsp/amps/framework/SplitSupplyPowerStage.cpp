/*
 * Fills the tables and rail networks that the header's process() runs on, and puts the running
 * states back to rest. prepare() builds the tables and the continuous coefficients, then design()
 * turns those into per-sample rows for one rate. design() does nothing until prepare() has run,
 * and release() brings that condition back.
 */
#include "dsp/amps/framework/SplitSupplyPowerStage.h"

#include "dsp/blocks/filters/DiodeCurrent.h"

#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int diodePoints = 2001;
} // namespace

void SplitSupplyPowerStage::prepare()
{
    const PowerTubeCurves curves = fitPowerTubeCurves(member.tube, member.tablePoints);
    const PowerTubeCharacteristic& t = member.tube;
    buildSolvedTable(table, curves, t.axis1, t.axis2, t.driveLo, t.driveHi);
    waveshaper.release();
    waveshaper.setTable(curves.curve(0, 4), member.tablePoints, t.driveLo, t.driveHi, 0.0f, 0.0f);
    std::vector<float> current(diodePoints);
    for (size_t r = 0; r < rails.size(); ++r)
    {
        const SplitSupply& s = member.supplies[r];
        Rail& rail = rails[r];
        rail.network.allocate();
        rail.network.A[0] = s.a;
        rail.network.P[0] = s.p0;
        rail.network.P[1] = s.p1;
        rail.network.B[0] = s.b;
        rail.network.C[0] = s.c;
        rail.network.D[0] = s.d;
        // Equal junctions in series carry one current and share the voltage evenly: with 2 diodes,
        // the last point holds the current of one junction at diodeSpan / 2.
        for (int i = 0; i < diodePoints; ++i)
            current[size_t(i)] = TK::diodeCurrent(0, s.diodeSpan * float(i) / float(diodePoints - 1) / s.diodes);
        rail.diodes.setUniformValues(current.data(), diodePoints, 0.0f, s.diodeSpan, 0.0f, 0.0f);
    }
    loadRestState();
    ready = true;
}

void SplitSupplyPowerStage::release()
{
    table.release();
    waveshaper.release();
    for (Rail& r : rails)
    {
        r.network.release();
        r.diodes.release();
    }
    ready = false;
}

void SplitSupplyPowerStage::design(float rate)
{
    if (!ready || rate <= 0.0f) return;
    for (Rail& r : rails)
    {
        r.network.discretizeMultiInput(rate);
        r.ad = r.network.Ad[0];
        r.pd0 = r.network.Pd[0];
        r.pd1 = r.network.Pd[1];
        r.bd = r.network.Bd[0];
        // FoldedRail::step looks the current up at a voltage that leaves out what this same
        // current adds, so the table has to account for it.
        r.diodes.applySeriesResistance(r.network.Dd[0]);
    }
    loadRestState();
}

void SplitSupplyPowerStage::reset()
{
    loadRestState();
    clearOversampling();
}

void SplitSupplyPowerStage::clearOversampling()
{
    TK::halfbandStateInit(up);
    TK::halfbandStateInit(down);
}

void SplitSupplyPowerStage::loadRestState()
{
    for (size_t r = 0; r < rails.size(); ++r)
    {
        const SplitSupply& s = member.supplies[r];
        rails[r].x = s.restState;
        // One stored number fills both previous values, since port entry and diode current are
        // equal at rest.
        rails[r].w = s.restDraw;
        rails[r].ip = s.restDraw;
        rails[r].cell = 0;
    }
}

} // namespace QN::ZRB::FX::VN3
