#include "dsp/amps/american/calder65/Calder65OrielReverbMixRun.h"

namespace QN::ZRB::FX::VN3
{

void Calder65OrielReverbMixRun::design(Calder65OrielReverbMixCircuit& circuit)
{
    std::array<float, 6> state{};
    for (size_t input = 0; input < 2; ++input)
    {
        runs[input].closeChunk(systems[input]);
        for (size_t r = 0; r < 6; ++r)
            state[r] += runs[input].chunkStart()[r];
        Run::System& s = systems[input];
        for (int r = 0; r < 6; ++r)
        {
            for (int j = 0; j < 6; ++j)
                s.a[size_t(r)][size_t(j)] = circuit.a(r, j);
            s.b[size_t(r)] = circuit.b(r, int(input));
            s.c[size_t(r)] = circuit.c(r);
        }
        s.d = circuit.d(int(input));
        runs[input].design(s);
    }
    runs[0].restart(state);
    runs[1].reset();
}

void Calder65OrielReverbMixRun::reset()
{
    for (Run& run : runs)
        run.reset();
}

void Calder65OrielReverbMixRun::process(float* dry, float* wet, int n)
{
    runs[0].process(dry, dry, n);
    runs[1].process(wet, wet, n);
    for (int t = 0; t < n; ++t)
        dry[t] += wet[t];
}

} // namespace QN::ZRB::FX::VN3
