#pragma once

#include "dsp/amps/american/calder65/Calder65OrielReverbMix.h"
#include "dsp/blocks/filters/ChunkedStateSpace.h"

namespace QN::ZRB::FX::VN3
{

// The discretised reverb mix network run in chunks: the network is linear, so its state is the sum of
// the dry input's run and the return's, each a single-input chunked system on the network's matrices,
// and its output the sum of theirs. No sample waits on the one before.
class Calder65OrielReverbMixRun
{
public:
    using Run = TK::ChunkedStateSpace<6>;

    // The runs of the discretised circuit; the state reached so far carries over (the new matrices step
    // on from it, as the network's own recursion would).
    void design(Calder65OrielReverbMixCircuit& circuit);
    void reset();

    // n samples: dry is replaced by the network's output; wet, the return, is used up.
    void process(float* dry, float* wet, int n);

private:
    std::array<Run::System, 2> systems;
    std::array<Run, 2> runs; // the dry input's, the return's
};

} // namespace QN::ZRB::FX::VN3
