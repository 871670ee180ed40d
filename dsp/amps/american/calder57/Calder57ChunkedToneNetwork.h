#pragma once

#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"

#include <array>

namespace QN::ZRB::FX::VN3
{

// A '57 tone network whose nonlinear port runs ahead of it (the port reads a lead state that the input
// alone drives, and the other states do not feed the port), run in chunks: the lead state gives the
// open-circuit port voltages of a block, the port curve turns them into port values, and the other
// states, driven by the input and the port values, give the output. Each of the three linear parts is a
// chunked system, so no sample waits on the one before. The trapezoidal steps feed each input's
// current and previous value: the previous one is a state of its chunked system. The output is the port
// weight times the port value plus the weights times the other states, as the network's own
// processToOutput gives up to rounding.
class Calder57ChunkedToneNetwork
{
public:
    using Network = TK::SinglePortStateSpaceFilter<5>;
    static constexpr int order = Network::order;
    using Run = TK::ChunkedSystem<order>;
    using LeadRun = TK::ChunkedSystem<2>;

    // The chunked systems of a discretised network whose port runs ahead; the state reached so far
    // carries over into them (the new matrices step on from it, as a recursion's would). A network whose
    // port does not run ahead keeps the last design and returns false.
    bool design(const Network& network, float portWeight, const std::array<float, order>& weights);
    // Every state and previous input 0: the network at its rest.
    void reset();
    // Whether the states where the chunks under way began are all finite.
    bool isFinite() const;

    // n samples in place; ports holds n floats. portValues.process(in, out, n) maps a block of open-circuit
    // port voltages to the port values.
    template <typename PortCurve>
    void process(float* samples, int n, float* ports, const PortCurve& portValues)
    {
        lead.process(samples, ports, n);
        portValues.process(ports, ports, n);
        fromPort.process(ports, ports, n);
        if (inputDrives)
            fromInput.process(samples, samples, n);
        else
            std::fill(samples, samples + n, 0.0f);
        for (int t = 0; t < n; ++t)
            samples[t] += ports[t];
    }

private:
    LeadRun lead;
    Run fromInput, fromPort;
    bool inputDrives = false; // whether the input reaches the states past the lead
};

} // namespace QN::ZRB::FX::VN3
