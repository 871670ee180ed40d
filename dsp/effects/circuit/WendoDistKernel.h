#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/CircuitModel.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/circuit/OversampledCircuitKernel.h"

// A distortion pedal simulated as three cascaded stages at the processing rate: a fixed input network, a
// gain stage set by Dist whose output is held within the 0 to 9 V rails, and a diode clipper with the
// tone and level network, whose one diode port is solved through a table sheared by its self-coupling.
// Two fixed shelves at the sample rate and fixed gains complete it.
struct WendoDistKernel : OversampledCircuitKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.oversampling = true};

    float tone = 0.5f;
    float dist = 0.5f;
    float level = 0.5f;
    QN::ZRB::TK::StateSpaceFilter3dThreeInput distStage; // inputs: signal, 4.5 V bias, 9 V supply
    QN::ZRB::TK::StateSpaceFilter3d inputStage;
    QN::ZRB::TK::CircuitModel<6, 3, 1, 1> clippingCircuit; // inputs: gain-stage output, 4.5, 9
    QN::ZRB::TK::BreakpointTable diodeTable;
    QN::ZRB::TK::BiquadSection highShelf;
    QN::ZRB::TK::BiquadSection lowShelf;
    int32_t diodeCell = 0; // the table cell of the last lookup, where the next search starts

    WendoDistKernel() : OversampledCircuitKernel(true) {}

    void prepare();
    void release();
    void reset();
    void setSampleRate(float hz);
    void setOversampling(bool on);
    void setTone(float value);
    void setDist(float value);
    void setLevel(float value);
    void process(const float* in, float* out, int n);

    // The gain stage's output limited to the supply rails; NaN gives 0.
    static float clampToRails(float v) { return v >= 9.0f ? 9.0f : (v > 0.0f ? v : 0.0f); }

private:
    void updateAll();
    void updateCircuits();
    void updateGainStage();
    void updateClippingCircuit();
    void updateInputStage();
    void updateShelves();
    void loadOperatingPoint();
    void runChain(float* samples, int n);
};
