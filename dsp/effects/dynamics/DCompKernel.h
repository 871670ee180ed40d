#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/OctavePortGrid.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

#include <memory>

// A transconductance-amplifier compressor pedal, modelled as its circuit. The input drives a
// differential pair (tanh) whose output current is scaled by a bias current; tables turn that current
// into two node voltages; two detector branches (one capacitor and a junction each) load an envelope
// capacitor: the more they conduct, the lower its voltage, and that voltage sets the bias current of the
// next sample. A 50 Hz high-pass with the output level as its passband gain follows.
struct DCompKernel : EffectKernel
{
    static constexpr int nodeTableSize = 1018;     // 1 uA apart from -18 uA
    static constexpr int junctionTableSize = 2001; // 1 mV apart over [-1, 1] V

    float biasCurrent = 0.0f;     // A, used by the next sample
    float envelopeVoltage = 0.0f; // V
    bool biasAtRest = true;       // the next sample takes biasCurrent as it is, not from the envelope
    float sensitivity = 0.0f;
    float outputLevel = 0.0f;
    QN::ZRB::TK::TransferCurveTable inputCurve;
    QN::ZRB::TK::TransferCurveTable sideNodeCurve;   // amplifier current to detector branch 1's voltage
    QN::ZRB::TK::TransferCurveTable outputNodeCurve; // amplifier current to the output voltage
    // Both node tables' entries and their steps to the next, cell by cell, and the same times each
    // branch's share of its node voltage in its port voltage (set with the rate): the tables share their
    // grid, so one position reads them all.
    struct NodeCell
    {
        float side, sideStep, output, outputStep;
        float sideShare, sideShareStep, outputShare, outputShareStep;
    };
    std::unique_ptr<NodeCell[]> nodeCells;
    NodeCell aboveNodeCell{}; // the end entries with the end slopes per entry, read from the last entry
    QN::ZRB::TK::StateSpaceFilter1fSinglePort branch1, branch2;
    QN::ZRB::TK::BreakpointTable branch1Junction, branch2Junction; // port voltage to current, sheared
    QN::ZRB::TK::TransferCurveTable junctionResistance;            // port voltage to junction resistance
    // Each branch's junction over its predicted port voltage, read without a search: its current, and
    // its conductance term 1e5 / r (the resistance r at the voltage that current leaves across it).
    QN::ZRB::TK::OctavePortGrid junctionCurrent[2], junctionConductance[2];
    bool junctionsByGrid = true; // false reads the tables themselves
    QN::ZRB::TK::FirstOrderSection outputFilter;

    // Builds the tables and the branches; the envelope loop starts at rest.
    void prepare();
    void release();
    // Clears the output filter and puts the branches and the envelope loop back at rest.
    void reset();
    void setSampleRate(float fs);
    void setMaxBlockSize(int32_t) {}
    // in may equal out.
    void process(const float* in, float* out, int n);
    // A linear output gain.
    void setOutput(float x);
    void setSensitivity(float x) { sensitivity = x; }

    // The node tables' cell at a position (in entries from the low end) and the fraction into it: below
    // the tables (and for NaN) the first entry, above them their end lines.
    [[gnu::always_inline]] const NodeCell& nodeCellAt(float position, float& fraction) const
    {
        const float t = position > 0.0f ? position : 0.0f;
        constexpr auto last = float(nodeTableSize - 1);
        if (t >= last) [[unlikely]]
        {
            fraction = t - last;
            return aboveNodeCell;
        }
        const auto i = int32_t(t);
        fraction = t - float(i);
        return nodeCells[size_t(i)];
    }

private:
    template <bool byGrid> void run(const float* in, float* out, int n);
    void designOutputFilter();
    void restBranches();
    void restEnvelope();
    void buildNodeCells();
    void scaleNodeShares();
    void setBranch(int b);
    float conductanceAt(float v) const { return 1e5f / junctionResistance.lookup(v); }
};
