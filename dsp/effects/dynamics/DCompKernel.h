#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/OctavePortGrid.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/common/EffectKernel.h"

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
    float sensitivity = 0.0f;
    float outputLevel = 0.0f;
    QN::ZRB::TK::TransferCurveTable inputCurve;
    QN::ZRB::TK::TransferCurveTable sideNodeCurve;   // amplifier current to detector branch 1's voltage
    QN::ZRB::TK::TransferCurveTable outputNodeCurve; // amplifier current to the output voltage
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

private:
    template <bool byGrid> void run(const float* in, float* out, int n);
    void designOutputFilter();
    void restBranches();
    void restEnvelope();
    void setBranch(int b);
    float conductanceAt(float v) const { return 1e5f / junctionResistance.lookup(v); }
};
