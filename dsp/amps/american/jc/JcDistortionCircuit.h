#pragma once

#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The JC channel's switchable diode distortion: a three-state circuit with a pair of antiparallel
// diodes at one port, whose element values follow the Distortion control. Solved without iteration:
// the diode table is sheared by the port's discrete self-coupling after every discretisation, so one
// lookup per sample gives the port current.
class JcDistortionCircuit
{
public:
    // Allocates the circuit and builds the diode table of `points` points over [-range, range].
    void prepare(int points, float range);
    void release();
    // Writes the continuous system for the Distortion control x (0..1) and discretises it at fs.
    void design(float x, float fs);
    // State, previous input, port current and voltage to 0.
    void reset();
    // In place, sample by sample; a state that turns non-finite starts again from rest.
    void process(float* samples, int n);

private:
    TK::StateSpaceFilter3fSinglePort circuit;
    TK::BreakpointTable diodes;
    float outputRow[3] = {};
    float direct = 0.0f;
    float drive = 0.0f;
    float rate = 0.0f;
};

} // namespace QN::ZRB::FX::VN3
