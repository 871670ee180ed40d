#pragma once

#include "dsp/amps/framework/PowerTubeCurves.h"
#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/CircuitStateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"
#include "dsp/blocks/rate/HalfbandStage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace QN::ZRB::FX::VN3
{

// One supply of a split-supply stage: a capacitor charged through its own diodes from its source and
// drained by one tube current, dx/dt = a x + p0 Vs + p1 g o + b i, the diodes' voltage c x + e0 Vs +
// e1 g o + d i. Its diode table holds `diodes` equal junctions in series over [0, diodeSpan] volts.
struct SplitSupply
{
    float a, p0, p1, b;
    float c, e0, e1, d;
    float source, portGain;
    float diodes, diodeSpan;
    float restState, restDraw; // x at rest; the tube's port entry g o and the diode current there
};

// The numbers of one split-supply stage: the tubes and its two supplies, the first feeding the table's
// first node voltage (and taking its first current), the second the second.
struct SplitSupplyPowerMember
{
    PowerTubeCharacteristic tube;
    int tablePoints;
    std::array<SplitSupply, 2> supplies;
};

// A tube power section whose two supply rails are apart: the tubes are a solved three-output table read
// at the two rails' voltages, and each rail is a one-state network with its own diode port stepped per
// (optionally 2x oversampled) sample on the current its tubes draw. With the full circuit model off a
// memoryless waveshaper, the tubes at their middle node voltages, stands in. The owner gives the drive
// law that turns each (oversampled) sample into the tubes' drive.
class SplitSupplyPowerStage
{
public:
    explicit SplitSupplyPowerStage(const SplitSupplyPowerMember& member) : member(member) { clearOversampling(); }

    void prepare();
    void release();
    // Discretises both rails at the rate the stage runs at and loads their rest state.
    void design(float rate);
    void reset();
    void clearOversampling();
    void setFullCircuitModel(bool on) { fullCircuitModel = on; }

    // In place; with `oversampled`, twice per sample between the 2x half-band converters.
    template <typename Drive> void process(float* samples, int n, bool oversampled, const Drive& drive);

    // The rail voltages the table reads, and the parts as built (for tests).
    float railVoltage(int rail) const { return rails[size_t(rail)].x; }
    const SolvedNonlinearityTable& tubeTable() const { return table; }
    const TK::TransferCurveTable& waveshaperTable() const { return waveshaper; }
    bool isReady() const { return ready; }

private:
    // One rail's discrete step and state: x, the previous port entry w and diode current ip.
    struct Rail
    {
        TK::StateSpaceFilter1f network;
        TK::BreakpointTable diodes;
        float ad = 0.0f, pd0 = 0.0f, pd1 = 0.0f, bd = 0.0f;
        float x = 0.0f, w = 0.0f, ip = 0.0f;
        int32_t cell = 0;
    };

    // A rail's step folded for the loop: from the tube current o, z = base + G o with base = Ad x + Pd1 w +
    // bd ip + Pd0 2 Vs known before the table is read, the diodes' predicted voltage c base + e0 Vs + K o,
    // then x = z + bd i. The constants come from the rail's discrete rows, the state is held in registers.
    struct FoldedRail
    {
        float ad, pd1, bd, pd0Source, gz, c, source, k;
        float x, w, ip;
        const TK::BreakpointTable* diodes;
        const TK::BreakpointTable::Entry* cell;

        FoldedRail(const Rail& r, const SplitSupply& s)
            : ad(r.ad), pd1(r.pd1), bd(r.bd), pd0Source(r.pd0 * (s.source + s.source)), gz(r.pd1 * s.portGain),
              c(s.c), source(s.e0 * s.source), k(s.c * r.pd1 * s.portGain + s.e1 * s.portGain), x(r.x), w(r.w),
              ip(r.ip), diodes(&r.diodes), cell(r.diodes.walkStart(r.cell))
        {
        }

        [[gnu::always_inline]] void step(float o, float portGain)
        {
            const float base = ad * x + (pd1 * w + bd * ip + pd0Source);
            const float z = base + gz * o;
            const float i = diodes->lookupNear(c * base + source + k * o, cell);
            x = z + bd * i;
            w = portGain * o;
            ip = i;
        }

        void store(Rail& r) const
        {
            r.x = x;
            r.w = w;
            r.ip = ip;
            r.cell = r.diodes.cellOf(cell);
        }
    };

    template <typename Shape> void run(float* __restrict samples, int n, bool oversampled, const Shape& shape);

    void loadRestState();

    const SplitSupplyPowerMember& member;
    bool ready = false;
    bool fullCircuitModel = true;
    SolvedNonlinearityTable table;
    TK::TransferCurveTable waveshaper;
    std::array<Rail, 2> rails;
    TK::HalfbandState up{}, down{};
};

template <typename Shape>
void SplitSupplyPowerStage::run(float* __restrict samples, int n, bool oversampled, const Shape& shape)
{
    if (!oversampled)
    {
        for (int i = 0; i < n; ++i)
            samples[i] = shape(samples[i]);
        return;
    }
    TK::HalfbandStage upStage(up.values), downStage(down.values);
    for (int i = 0; i < n; ++i)
    {
        const TK::HalfbandStage::Lanes pair = upStage.up(samples[i]);
        const float early = shape(pair[0]);
        samples[i] = downStage.down(early, shape(pair[1]));
    }
    upStage.store(up.values);
    downStage.store(down.values);
}

template <typename Drive>
void SplitSupplyPowerStage::process(float* samples, int n, bool oversampled, const Drive& drive)
{
    if (!fullCircuitModel)
    {
        run(samples, n, oversampled, [&](float y) { return waveshaper.lookup(drive(y)); });
        return;
    }
    FoldedRail first(rails[0], member.supplies[0]), second(rails[1], member.supplies[1]);
    const float g1 = member.supplies[0].portGain, g2 = member.supplies[1].portGain;
    TK::HalfbandStage upStage(up.values), downStage(down.values);
    // The drives of a span and their places on the table's drive axis are found ahead of the loop (they
    // depend on the input alone), so that only the chain through the rails' states stays serial.
    constexpr int span = 32;
    alignas(32) float values[2 * span];
    alignas(32) int32_t rows[2 * span];
    alignas(32) float dx[2 * span];
    const int factor = oversampled ? 2 : 1;
    for (int from = 0; from < n; from += span)
    {
        const int m = std::min(span, n - from), steps = factor * m;
        float* at = samples + from;
        if (oversampled)
            for (int t = 0; t < m; ++t)
            {
                const TK::HalfbandStage::Lanes pair = upStage.up(at[t]);
                values[2 * t] = drive(pair[0]);
                values[2 * t + 1] = drive(pair[1]);
            }
        else
            for (int t = 0; t < m; ++t)
                values[t] = drive(at[t]);
        table.findPlaces(values, steps, rows, dx);
        for (int t = 0; t < steps; ++t)
        {
            const TK::Float4 o =
                table.read(SolvedNonlinearityTable::DrivePlace{rows[t], dx[t]}, first.x, second.x).outputs();
            first.step(o[1], g1);
            second.step(o[2], g2);
            values[t] = o[0];
        }
        if (oversampled)
            for (int t = 0; t < m; ++t)
                at[t] = downStage.down(values[2 * t], values[2 * t + 1]);
        else
            std::copy(values, values + m, at);
    }
    upStage.store(up.values);
    downStage.store(down.values);
    first.store(rails[0]);
    second.store(rails[1]);
}

} // namespace QN::ZRB::FX::VN3
