#pragma once

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/ChunkedSystem.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace QN::ZRB::FX::VN3
{

// A discretised linear network of N states with two inputs, run in chunks: the network is linear, so
// its state is the sum of each input's run and its output the sum of theirs, each run a single-input
// chunked system on the network's matrices. No sample waits on the one before.
template <int N> class ChunkedTwoInputNetwork
{
public:
    using Network = TK::LinearStateSpaceFilter<N, double, 2>;
    using Run = TK::ChunkedSystem<N>;

    // The runs of the discretised network; the state reached so far carries over (the new matrices step
    // on from it, as the network's own recursion would).
    void design(Network& network)
    {
        std::array<float, N> state{};
        for (size_t input = 0; input < 2; ++input)
        {
            typename Run::System s;
            for (int r = 0; r < N; ++r)
            {
                for (int j = 0; j < N; ++j)
                    s.a[size_t(r)][size_t(j)] = network.a(r, j);
                s.b[size_t(r)] = network.b(r, int(input));
                s.c[size_t(r)] = network.c(r);
            }
            s.d = network.d(int(input));
            runs[input].design(s);
            for (size_t r = 0; r < size_t(N); ++r)
                state[r] += runs[input].state()[r];
        }
        runs[0].restart(state);
        runs[1].reset();
    }

    void reset()
    {
        for (Run& run : runs)
            run.reset();
    }

    // Whether the states where the chunks under way began are all finite.
    bool isFinite() const { return runs[0].isFinite() && runs[1].isFinite(); }

    // n samples of the two inputs into out; scratch (n floats, which may be second) takes the second
    // input's share. out may be first. An input that is silent while its run rests (a channel not
    // selected) is passed over: its share is zeros.
    void process(const float* first, const float* second, float* out, float* scratch, int n)
    {
        if (passesOver(runs[0], first, n))
            std::fill(out, out + n, 0.0f);
        else
            runs[0].process(first, out, n);
        if (passesOver(runs[1], second, n)) return;
        runs[1].process(second, scratch, n);
        TK::addTo(out, scratch, n);
    }

    // process with one input (0 first, 1 second) given in samples and the other silent, in place: the
    // same samples, without a block of zeros to read. The other run, unless it rests and is passed over,
    // runs on zeros in scratch (n floats) and its share is added.
    void processOne(int input, float* samples, float* scratch, int n)
    {
        runs[size_t(input)].process(samples, samples, n);
        Run& other = runs[size_t(1 - input)];
        if (other.rests())
        {
            other.restFor(n);
            return;
        }
        std::fill(scratch, scratch + n, 0.0f);
        other.process(scratch, scratch, n);
        TK::addTo(samples, scratch, n);
    }

private:
    // Whether the run rests and the input is all zeros; if so the run steps over the n samples.
    static bool passesOver(Run& run, const float* in, int n)
    {
        if (!run.rests() || !allBitsZero(in, n)) return false;
        run.restFor(n);
        return true;
    }

    // Whether every bit of the n floats is 0 (+0 alone): their bits or-ed four at a time.
    static bool allBitsZero(const float* in, int n)
    {
        TK::Lanes4 lanes{};
        int t = 0;
        for (; t + 4 <= n; t += 4)
        {
            TK::Lanes4 bits;
            std::memcpy(&bits, in + t, sizeof bits);
            lanes |= bits;
        }
        uint32_t rest = 0;
        for (; t < n; ++t)
            rest |= std::bit_cast<uint32_t>(in[t]);
        return rest == 0 && !TK::anyLane(lanes != 0);
    }

    std::array<Run, 2> runs;
};

} // namespace QN::ZRB::FX::VN3
