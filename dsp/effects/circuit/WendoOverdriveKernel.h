#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/circuit/OversampledCircuitKernel.h"

// An overdrive pedal simulated as one circuit: a biased input coupling network, a non-inverting op-amp
// stage whose inverting input is the Drive pot's wiper (one leg the ground leg, the other returning the
// ground-leg capacitor), a feedback resistor and capacitor with an asymmetric diode pair across them
// (two diodes in series one way, one the other), and an output coupling capacitor into the Level pot. The
// diode port is solved through a table sheared by its self-coupling. It runs at the sample rate, or at four
// times it with oversampling on.
struct WendoOverdriveKernel : OversampledCircuitKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true};

    float drive = 0.5f;
    float level = 0.5f;
    using Circuit = QN::ZRB::TK::CircuitModel<4, 2, 1, 1>; // inputs: 4.5 V bias, signal
    Circuit overdriveCircuit;
    QN::ZRB::TK::BreakpointTable diodeTable;
    int32_t diodeCell = 0; // the table cell of the last lookup, where the next search starts

    WendoOverdriveKernel() : OversampledCircuitKernel(false) {}

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    void setOversampling(bool on);
    void setLevel(float value);
    // Clamped to [0, 0.999].
    void setDrive(float value);
    void process(const float* in, float* out, int n);

    // The continuous system at Drive c and Level d. Every entry but the input network's is a biquadratic
    // polynomial in c and d over the common denominator L(d) (1 - c) (1 + 0.0021277 c).
    static void writeSystem(Circuit& m, double c, double d);

private:
    void fillDiodeTable();
    void updateCircuit();
    void runCircuit(float* samples, int n);
};
