#pragma once

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A '57 tone network whose nonlinear port runs ahead of it (the port reads a lead state that the input
// alone drives, and the other states do not feed the port), run in chunks: the lead state gives the
// open-circuit port voltages of a block, the port curve turns them into port values, and the other
// states, driven by the input and the port values, give the output. The other states' two runs are
// chunked systems, so no sample waits on the one before; the lead runs in chunks of eight. The
// trapezoidal steps feed each input's current plus previous value, summed once for the block ahead of the
// runs, so that the runs hold the circuit's states alone. The output is the port weight times the port value
// plus the weights times the other states, as the network's own processToOutput gives up to rounding.
class Calder57ChunkedToneNetwork
{
public:
    using Network = TK::SinglePortStateSpaceFilter<5>;
    static constexpr int order = Network::order;
    using Run = TK::ChunkedSystem<order - 1>;
    // The lead state x[t] = a x[t-1] + b v[t], giving the port voltage c x[t], in chunks of eight.
    using LeadRun = TK::ChunkedSystem<1, 8>;

    // The chunked systems of a discretised network whose port runs ahead; the state reached so far
    // carries over into them (the new matrices step on from it, as a recursion's would). A network whose
    // port does not run ahead keeps the last design and returns false.
    bool design(const Network& network, float portWeight, const std::array<float, order>& weights);
    // Every state and previous input 0: the network at its rest.
    void reset();
    // Whether the previous inputs and the states where the chunks under way began are all finite.
    bool isFinite() const;

    // n samples in place; ports holds 2n floats. portValues.process(in, out, n) maps a block of open-circuit
    // port voltages to the port values.
    template <typename PortCurve>
    void process(float* samples, int n, float* ports, const PortCurve& portValues)
    {
        float* sums = ports + n;
        lastInput = pairSums(samples, sums, n, lastInput);
        lead.process(sums, ports, n);
        if (portFromInput != 0.0f) TK::addScaled(ports, samples, portFromInput, n);
        portValues.process(ports, ports, n);
        if (inputDrives)
        {
            fromInput.process(sums, samples, n);
            TK::addScaled(samples, ports, portWeight, n);
        }
        else
            TK::copyScaled(samples, ports, portWeight, n);
        lastPort = pairSums(ports, sums, n, lastPort);
        fromPort.process(sums, sums, n);
        TK::addTo(samples, sums, n);
    }

private:
    // sums[t] = in[t] + in[t - 1], in[-1] = previous; returns in[n - 1]. in and sums do not overlap.
    static float pairSums(const float* in, float* sums, int n, float previous);

    LeadRun lead;
    Run fromInput, fromPort;
    float lastInput = 0.0f, lastPort = 0.0f; // the previous block's last input and port value
    float portFromInput = 0.0f;              // the input's direct share of the open-circuit port voltage
    float portWeight = 0.0f;
    bool inputDrives = false; // whether the input reaches the states past the lead
};

} // namespace QN::ZRB::FX::VN3
