#pragma once

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/Float4.h"
#include "dsp/blocks/filters/SinglePortStateSpaceFilter.h"
#include "dsp/blocks/units/NonFinite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace QN::ZRB::TK
{

// The line below `split` (left) or at and above it (right) at x, chosen in the first lane of a vector from
// the loads on, so that the lines and the choice between them need no moves between lanes, and by a blend,
// not a branch: which side of a bucket's split a sample lands on follows the signal and would mispredict.
[[gnu::always_inline]] inline float splitLineAt(float x, float split, float atZeroLeft, float slopeLeft,
                                                float atZeroRight, float slopeRight)
{
    const Float4 v{x};
    const Float4 left = v * Float4{slopeLeft} + Float4{atZeroLeft};
    const Float4 right = v * Float4{slopeRight} + Float4{atZeroRight};
    return (v >= Float4{split} ? right : left)[0];
}

// A trapezoidal circuit of N states (and one to four inputs) with one nonlinear element given as a table of
// its port value (a current, or an amplifier's output) against the port voltage. The table is sheared by the
// discrete circuit's self-coupling, so that each sample the element is solved exactly by one lookup of the
// open-circuit port voltage. The owner writes the continuous system into `circuit` and fills `table`.
template <int N, int Inputs = 1> struct TablePortCircuit
{
    using InputVector = typename SinglePortStateSpaceFilter<N, Inputs>::InputVector;

    SinglePortStateSpaceFilter<N, Inputs> circuit;
    BreakpointTable table;
    // Whether a chained run that starts where the last one ended goes on from that run's whole state
    // before the port (x - Bid p rounds), so that splitting a block changes no number; by default it goes
    // on from the share of the port voltage alone.
    bool runsOnWhole = false;
    int32_t cell = 0; // where the last lookup landed, to start the next one from

    // Discretises at `rate` and shears the table by the new self-coupling. When the system cannot be
    // discretised (singular or not finite) the previous matrices and shear stay and false is returned.
    bool discretize(float rate)
    {
        if (!circuit.discretize(rate)) return false;
        table.applySeriesResistance(circuit.R[0]);
        cell = 0;
        kept.valid = false;
        return true;
    }

    // One sample with input u; returns the element's port value. The state is in circuit.x.
    float step(float u) requires(Inputs == 1) { return step(InputVector{u}); }

    // The same with one value per input.
    float step(const InputVector& u)
    {
        return circuit.step(u, [this](float v) { return table.lookupGalloping(v, cell); });
    }

    // A copy for a run of samples that the compiler keeps in registers (SinglePortStateSpaceFilter's
    // Stepper with the table and the cell); keep stores the per-sample members back.
    struct Stepper
    {
        typename SinglePortStateSpaceFilter<N, Inputs>::Stepper circuit;
        const BreakpointTable* table;
        int32_t cell;

        [[gnu::always_inline]] float step(const InputVector& u)
        {
            return circuit.step(u, Read{*table, cell});
        }

    private:
        // The table's value at the open-circuit voltage, inlined into the step.
        struct Read
        {
            const BreakpointTable& table;
            int32_t& cell;
            [[gnu::always_inline]] float operator()(float v) const { return table.lookupGalloping(v, cell); }
        };
    };

    Stepper stepper() const { return {circuit.stepper(), &table, cell}; }

    // The circuit as one step of processInSeries, its port value the step's output; keep its stepper after.
    struct PortStep
    {
        Stepper stepper;
        [[gnu::always_inline]] float tick(float u) requires(Inputs == 1) { return stepper.step({u}); }
    };

    PortStep portStep() const { return {stepper()}; }

    void keep(const Stepper& st)
    {
        circuit.keep(st.circuit);
        cell = st.cell;
    }

    void resetState() { circuit.resetState(); }

    // The state reset and the lookup and the chained run started over, as they are after discretize and
    // resetState: a design kept on where a rebuild of the same one would have been runs on alike.
    void restart()
    {
        resetState();
        cell = 0;
        startRunOver();
    }
    // The next chained run starts from the state alone, as it does after discretize.
    void startRunOver() { kept.valid = false; }

    bool stateFinite() const
    {
        return allFinite(circuit.x, N) && allFinite(circuit.uPrev, Inputs) && std::isfinite(circuit.p[0]);
    }

    void release()
    {
        circuit.release();
        table.release();
        cell = 0;
        grid.reset();
        chords.reset();
        gridCount = 0;
        kept.valid = false;
    }

    // Prepares the chained run (processChained) with room for an even grid of `buckets` buckets; off the
    // audio thread, before discretize. Without it processChained still gives the same numbers, slower.
    void allocateChained(int buckets)
    {
        grid = std::make_unique<Bucket[]>(size_t(std::max(buckets, 1)));
        gridCapacity = std::max(buckets, 1);
    }

    // Prepares instead a chained run that reads the element by one chord a bucket (ChainedRun<true>) over
    // an even grid of `buckets` buckets, which then holds only the chords; off the audio thread, before
    // discretize. A chord needs no bucket narrower than a cell: its buckets may span `cellsPerBucket` of
    // the narrowest cells, so that the chords a signal reads fit a smaller cache, at a bend error that
    // grows with the square of their width.
    void allocateChords(int buckets, float cellsPerBucket = 1.0f)
    {
        grid.reset();
        chords = std::make_unique<Chord[]>(size_t(std::max(buckets, 1)));
        gridCapacity = std::max(buckets, 1);
        chordCells = std::max(cellsPerBucket, 1.0f);
    }

    // Discretises like discretize and then derives the chained run's coefficients and the table's grid.
    bool discretizeChained(float rate)
    {
        if (!discretize(rate)) return false;
        indexGrid();
        chainCoefficients();
        return true;
    }

    // A block of n samples from s into out (which may be s), out[t] the state `outputState` after the
    // sample: the numbers step gives (but for rounding), in a form whose sample-to-sample chain is one
    // multiply-add and a table read. The state before the port, z = x - Bid p, steps as
    //   z' = Ad z + w p + Bud (s' + s),   w = Ad Bid + Bid,
    // and the next open-circuit port voltage is Du s' + (Cp Ad)·z' + (Cp Bud)(s' + s) + (Cp·w) p, so that
    // the port waits on the last port value alone while the state steps beside it. The state's share
    // (Cp Ad)·z' steps in z's spare last lane, by the same product: its row of the step is Cp Ad Ad,
    // Cp Ad w and Cp Ad Bud. The port voltage is reckoned in the grid's buckets. Needs discretizeChained;
    // leaves `cell` as it was (step's search starts from any cell).
    [[gnu::always_inline]] void processChained(const float* s, float* out, int n,
                                               int outputState) requires(Inputs == 1 && N < 8)
    {
        const float bidOut = circuit.Bid[outputState];
        runChained(s, out, n,
                   [bidOut, outputState](float p, const float* z)
                   { return multiplyAdd(bidOut, p, z[outputState]); });
    }

    // A chained run's output that is a weighted sum of the states after the sample, weights · x =
    // weights · z + (weights · Bid) p of the port value p and the state before the port z.
    struct WeightedOutput
    {
        std::array<float, N> weights;
        float portWeight;

        WeightedOutput(const TablePortCircuit& owner, const std::array<float, N>& stateWeights)
            : weights(stateWeights)
        {
            double sum = 0.0;
            for (int k = 0; k < N; ++k)
                sum += double(weights[size_t(k)]) * owner.circuit.Bid[k];
            portWeight = float(sum);
        }

        [[gnu::always_inline]] float operator()(float p, const float* z) const
        {
            float y = portWeight * p;
            for (int k = 0; k < N; ++k)
                y = multiplyAdd(weights[size_t(k)], z[k], y);
            return y;
        }
    };

    // The same with out[t] the weighted sum of the states after the sample.
    [[gnu::always_inline]] void processChained(const float* s, float* out, int n,
                                               const std::array<float, N>& weights) requires(Inputs == 1 &&
                                                                                             N < 8)
    {
        runChained(s, out, n, WeightedOutput(*this, weights));
    }

    // Steps weights · z, the weighted sum of the states before the port, in z's lane `weighedLane` beside
    // the states and the share, by the same product (its row of the step is weights Ad, weights · w and
    // weights · Bud), so that a chained run's output (LaneOutput) is one multiply-add rather than a sum
    // over the states. Each sample forms the lane anew from the states, so a run needs no start for it.
    // After discretizeChained, which drops it.
    static constexpr int weighedLane = 6;
    void weighInLane(const std::array<float, N>& weights) requires(N <= weighedLane)
    {
        const auto& c = circuit;
        double w = 0.0, bud = 0.0;
        for (int k = 0; k < N; ++k)
        {
            const double weight = weights[size_t(k)];
            double ahead = c.Bid[k];
            for (int j = 0; j < N; ++j)
                ahead += double(c.Ad[k * c.rowStride + j]) * c.Bid[j];
            w += weight * ahead;
            bud += weight * c.Bud[k];
            double column = 0.0;
            for (int j = 0; j < N; ++j)
                column += double(weights[size_t(j)]) * c.Ad[j * c.rowStride + k];
            chain.columns[k * 8 + weighedLane] = float(column);
        }
        chain.w[weighedLane] = float(w);
        chain.bud[weighedLane] = float(bud);
    }

    // A chained run's output by weighInLane's lane: weights · x = weights · z + (weights · Bid) p.
    struct LaneOutput
    {
        float portWeight;

        LaneOutput(const TablePortCircuit& owner, const std::array<float, N>& weights)
            : portWeight(WeightedOutput(owner, weights).portWeight)
        {
        }
        // From the port weight of a design, formed where it was made.
        explicit LaneOutput(float weight) : portWeight(weight) {}

        [[gnu::always_inline]] float operator()(float p, const float* z) const
        {
            return multiplyAdd(portWeight, p, z[weighedLane]);
        }
    };

    template <bool ReadsChords = false> class ChainedRun;

    // Forms the steps of a paired run (PairedRun): two samples of the chained run per product, from the
    // chained run's coefficients composed in double. After weighInLane, which its lanes include.
    void pairSteps() requires(N <= 4)
    {
        const auto col = [this](int k, int r) { return double(chain.columns[k * 8 + r]); };
        // M's row r of the chained step, for the lanes that the pair's end keeps: the states, the weighed
        // lane and the share.
        constexpr int kept[6] = {0, 1, 2, 3, weighedLane, share};
        pairs = Pairs{};
        for (const int r : kept)
        {
            double p1 = 0.0, u1 = 0.0;
            for (int k = 0; k < N; ++k)
            {
                p1 += col(k, r) * chain.w[k];
                u1 += col(k, r) * chain.bud[k];
            }
            for (int j = 0; j < N; ++j)
            {
                double sum = 0.0;
                for (int k = 0; k < N; ++k)
                    sum += col(k, r) * col(j, k);
                pairs.columns[j * 8 + r] = float(sum);
            }
            pairs.p1[r] = float(p1);
            pairs.u1[r] = float(u1);
            pairs.p2[r] = chain.w[r];
            pairs.u2[r] = chain.bud[r];
        }
        // The first sample's weighed lane and share, which wait on neither of the pair's inputs.
        for (const auto [lane, r] : {std::pair{firstWeighed, weighedLane}, {firstShare, share}})
        {
            for (int j = 0; j < N; ++j)
                pairs.columns[j * 8 + lane] = chain.columns[j * 8 + r];
            pairs.p1[lane] = chain.w[r];
            pairs.u1[lane] = chain.bud[r];
        }
    }

    template <bool ReadsChords = false> class PairedRun;

private:
    // processChained's loop, out[t] = output(p, z) of the port value and the state before the port.
    template <typename Output>
    [[gnu::always_inline]] void runChained(const float* s, float* out, int n, const Output& output)
    {
        alignas(32) float broadcast[8];
        ChainedRun<> run(*this, broadcast);
        for (int t = 0; t < n; ++t)
            out[t] = run.tick(s[t], output);
        run.finish();
    }

    static constexpr int share = 7; // z's lane that carries the state's share of the port voltage

    // The chained run's coefficients (see processChained), Ad's columns 8 floats apart; everything that
    // makes the port voltage is in buckets.
    struct Chain
    {
        alignas(32) float columns[8 * 8]{};
        alignas(32) float w[8]{};
        alignas(32) float bud[8]{};
        alignas(32) float cz[8]{};
        float cu = 0.0f, du = 0.0f, g = 0.0f;
    };

    // A paired run's product (see PairedRun), its columns 8 floats apart; lanes firstWeighed and
    // firstShare carry the first sample's weighed lane and share.
    static constexpr int firstWeighed = 4, firstShare = 5;
    struct Pairs
    {
        alignas(32) float columns[8 * 4]{};
        alignas(32) float p1[8]{};
        alignas(32) float u1[8]{};
        alignas(32) float p2[8]{};
        alignas(32) float u2[8]{};
    };

    void chainCoefficients()
    {
        const auto& c = circuit;
        const double scale = gridScale;
        chain = Chain{};
        double cz[N]{}, w[N]{}, cu = 0.0, g = 0.0;
        for (int k = 0; k < N; ++k)
        {
            w[k] = c.Bid[k];
            for (int j = 0; j < N; ++j)
            {
                const float a = c.Ad[k * c.rowStride + j];
                chain.columns[j * 8 + k] = a;
                w[k] += double(a) * c.Bid[j];
                cz[j] += double(c.Cp[k]) * a;
            }
        }
        double czBud = 0.0, czW = 0.0;
        for (int k = 0; k < N; ++k)
        {
            chain.w[k] = float(w[k]);
            chain.bud[k] = c.Bud[k];
            chain.cz[k] = float(cz[k] * scale);
            cu += double(c.Cp[k]) * c.Bud[k];
            g += double(c.Cp[k]) * w[k];
            czBud += cz[k] * c.Bud[k];
            czW += cz[k] * w[k];
            double czAd = 0.0;
            for (int j = 0; j < N; ++j)
                czAd += cz[j] * c.Ad[j * c.rowStride + k];
            chain.columns[k * 8 + share] = float(czAd * scale);
        }
        chain.w[share] = float(czW * scale);
        chain.bud[share] = float(czBud * scale);
        chain.cu = float(cu * scale);
        chain.du = float(double(c.Du[0]) * scale);
        chain.g = float(g * scale);
    }

    // A bucket of the even grid over the working abscissa: narrower than any cell, it holds at most one
    // cell boundary `split` (infinity if none) and the lines of the cells on either side of it, each as
    // its value at x = 0 and its slope, so that a read is one multiply-add. Abscissae and slopes are in
    // buckets (x scale).
    struct alignas(32) Bucket
    {
        float split = 0.0f;
        float atZeroLeft = 0.0f, slopeLeft = 0.0f;
        float atZeroRight = 0.0f, slopeRight = 0.0f;
    };

    // A cell's line as a bucket holds it.
    static std::pair<float, float> lineOf(const BreakpointTable::Entry& e, float scale)
    {
        return {float(double(e.y) - double(e.x) * double(e.slope)), float(double(e.slope) / double(scale))};
    }

    // Sums between 2^23 and 2^24 are whole floats, and the bits of one are those of `wholeBase` plus the
    // whole number above it.
    static constexpr float wholeBase = 12582912.0f; // 1.5 * 2^23
    static constexpr uint32_t wholeBaseBits = std::bit_cast<uint32_t>(wholeBase);

    // wholeBase plus the bucket of x: x scale + offset rounded once to a whole number, by the same fused
    // arithmetic when the grid is built and when it is read, so that a boundary's bucket is the one of
    // every x beside it.
    [[gnu::always_inline]] static float bucketOf(float x, float offset, float scale)
    {
        return std::fma(x, scale, offset);
    }

    // The grid centred on the table's middle point, its buckets 1/1.01 of the narrowest cell wide (a chord
    // grid's, chordCells times that).
    void indexGrid()
    {
        gridCount = 0;
        gridOffset = 0.0f;
        gridScale = 1.0f;
        if ((!grid && !chords) || table.count < 3) return;
        const auto* e = table.entries.get();
        const int32_t last = table.lastIndex;
        float narrowest = e[last].x - e[0].x;
        for (int32_t i = 0; i < last; ++i)
            narrowest = std::min(narrowest, e[i + 1].x - e[i].x);
        if (!(narrowest > 0.0f)) return;
        const float width = narrowest / 1.01f * (grid ? 1.0f : chordCells), scale = 1.0f / width;
        const float centre = e[last / 2].x;
        const float lo = std::max(centre - 0.5f * width * float(gridCapacity), e[0].x + narrowest);
        const float hi = std::min(lo + width * float(gridCapacity - 1), e[last].x - narrowest);
        // Bucket 0 starts within a bucket's width of lo, inside the first cell.
        const float offset = wholeBase - lo * scale;
        const auto bucket = [&](float x) { return bucketOf(x, offset, scale) - wholeBase; };
        const int count = std::min(gridCapacity, int(bucket(hi)));
        // The cell just below bucket b is the last whose start lies in an earlier bucket.
        int32_t at = 0;
        for (int b = 0; grid && b < count; ++b)
        {
            while (at + 1 < last && bucket(e[at + 1].x) < float(b))
                ++at;
            const int32_t next = at + 1 < last && int32_t(bucket(e[at + 1].x)) == b ? at + 1 : at;
            const auto [atZeroLeft, slopeLeft] = lineOf(e[at], scale);
            const auto [atZeroRight, slopeRight] = lineOf(e[next], scale);
            const float split = next > at ? float(double(e[next].x) * double(scale)) : INFINITY;
            grid[size_t(b)] = {split, atZeroLeft, slopeLeft, atZeroRight, slopeRight};
        }
        gridOffset = offset;
        gridScale = scale;
        gridCount = count;
        if (chords) chordGrid();
    }

    // Where b = x + offset lies in a grid of `count` entries whose address less wholeBase's bucket is base:
    // b rounds to wholeBase plus x's bucket, and lies inside the grid when its bits lie fewer than count
    // above wholeBase's (below it, negative, not finite: far outside), a test in the integer unit. The
    // entry's address is formed where it is read, after the test, so that the reads take b's bits as their
    // index and wait on no address added before them.
    template <typename Entry> struct Located
    {
        bool inside;
        uintptr_t bits, base;
        [[gnu::always_inline]] const Entry& entry() const
        {
            return *reinterpret_cast<const Entry*>(base + bits * sizeof(Entry));
        }
    };
    template <typename Entry>
    [[gnu::always_inline]] static Located<Entry> locate(float b, uintptr_t base, uint32_t count)
    {
        uint32_t bits;
        std::memcpy(&bits, &b, sizeof bits);
        return {bits - wholeBaseBits < count, bits, base};
    }

    // A bucket's chord: the line through the table's values at the bucket's edges, as its value at x = 0
    // and its slope (x in buckets).
    struct Chord
    {
        float atZero = 0.0f, slope = 0.0f;
    };

    // Bucket b holds the x whose x + gridOffset rounds to wholeBase + b: those within half a bucket of
    // wholeBase + b - gridOffset (a whole number, the offset being one).
    void chordGrid()
    {
        for (int b = 0; b < gridCount; ++b)
        {
            const double centre = double(wholeBase) + b - double(gridOffset);
            const double below = table.lookup(float((centre - 0.5) / gridScale));
            const double above = table.lookup(float((centre + 0.5) / gridScale));
            const double slope = above - below;
            chords[size_t(b)] = {float(below - slope * (centre - 0.5)), float(slope)};
        }
    }

    // The table's value at x / scale (x in buckets) by the chord of x's bucket inside the grid, by the
    // table's own search outside: one line a bucket, which differs from the table's two inside a bucket
    // that holds a cell boundary by the bend there over less than a bucket.
    struct ChordReader
    {
        const BreakpointTable& table;
        uintptr_t base;
        float offset, scale;
        uint32_t count;

        static ChordReader of(const TablePortCircuit& c)
        {
            const uintptr_t base =
                reinterpret_cast<uintptr_t>(c.chords.get()) - uintptr_t(wholeBaseBits) * sizeof(Chord);
            return {c.table, base, c.gridOffset, c.gridScale, uint32_t(c.chords ? c.gridCount : 0)};
        }

        [[gnu::always_inline]] float operator()(float x) const { return at(x, x + offset); }

        // The same for a caller that forms b = x + offset beside x.
        [[gnu::always_inline]] float at(float x, float b) const
        {
            const Located<Chord> found = locate<Chord>(b, base, count);
            if (!found.inside) [[unlikely]]
                return table.lookup(x / scale);
            const Chord& chord = found.entry();
            return multiplyAdd(x, chord.slope, chord.atZero);
        }
    };

    // The table's value at x / scale (x in buckets): by the grid inside it, by the table's own search
    // outside. x + offset rounds to wholeBase plus x's bucket; next to a bucket's edge it may name the
    // neighbour, whose line there differs from x's own by rounding only. A local copy, so that a loop's
    // stores cannot alias its members.
    struct GridReader
    {
        const BreakpointTable& table;
        uintptr_t base;
        float offset, scale;
        uint32_t count;

        static GridReader of(const TablePortCircuit& c) { return c.gridReader(); }

        [[gnu::always_inline]] float operator()(float x) const { return at(x, x + offset); }

        // The same for a caller that forms b = x + offset beside x.
        [[gnu::always_inline]] float at(float x, float b) const
        {
            const Located<Bucket> found = locate<Bucket>(b, base, count);
            if (!found.inside) [[unlikely]]
                return table.lookup(x / scale);
            const Bucket& k = found.entry();
            return splitLineAt(x, k.split, k.atZeroLeft, k.slopeLeft, k.atZeroRight, k.slopeRight);
        }
    };

    // The reader's base address is the grid's less wholeBase's bucket, so that b's bits index it directly.
    GridReader gridReader() const
    {
        const uintptr_t base =
            reinterpret_cast<uintptr_t>(grid.get()) - uintptr_t(wholeBaseBits) * sizeof(Bucket);
        return {table, base, gridOffset, gridScale, uint32_t(grid ? gridCount : 0)};
    }

public:
    // The table's value at the port voltage v read by the grid, as the chained run reads it: for a step
    // of the owner's own form. Needs discretizeChained; a copy stays valid until the next one.
    struct VoltageReader
    {
        GridReader grid;
        [[gnu::always_inline]] float operator()(float v) const { return grid(v * grid.scale); }
    };

    VoltageReader voltageReader() const { return {gridReader()}; }

private:
    // A row of the circuit's blocks (4 or 8 floats) in the eight lanes, those past it zero.
    [[gnu::always_inline]] static Simd::Float8 row(const float* from)
    {
        Simd::Float8 v{};
        for (int k = 0; k < N; ++k)
            v[k] = from[k];
        return v;
    }

    // f(j) for j = 0 .. N-1 as compile-time constants.
    template <typename F> [[gnu::always_inline]] static void eachState(F f)
    {
        [&f]<int... J>(std::integer_sequence<int, J...>)
        {
            (f(std::integral_constant<int, J>{}), ...);
        }
        (std::make_integer_sequence<int, N>{});
    }

    // ((m0 + m4) + (m1 + m5)) + ((m2 + m6) + (m3 + m7)) of m = a b, the pairs added lane by lane.
    [[gnu::always_inline]] static float dot(Simd::Float8 a, Simd::Float8 b)
    {
        const Simd::Float8 m = a * b;
        const Float4 halves =
            __builtin_shufflevector(m, m, 0, 1, 2, 3) + __builtin_shufflevector(m, m, 4, 5, 6, 7);
        const Float4 pairs = halves + __builtin_shufflevector(halves, halves, 1, 0, 3, 2);
        return pairs[0] + pairs[2];
    }

    // The share as the last chained run left it, with the state it belongs to: a run that starts where
    // the last one ended goes on from it, so that splitting a block does not change the numbers.
    struct KeptRun
    {
        bool valid = false;
        float share = 0.0f;
        float x[N]{};
        float p = 0.0f;
        alignas(32) float z[8]{}; // the whole state before the port, share included
        bool midPair = false;     // a paired run ended after a pair's first sample: z is its partial sum
    };

    [[gnu::always_inline]] void keepRun(Simd::Float8 z)
    {
        kept.valid = true;
        kept.midPair = false;
        kept.share = z[share];
        std::copy(circuit.x, circuit.x + N, kept.x);
        kept.p = circuit.p[0];
        Simd::store(kept.z, z);
    }

    // Whether the state and the system are still those the last chained run left (bit for bit).
    bool continuesLastRun() const
    {
        return kept.valid && std::memcmp(kept.x, circuit.x, sizeof kept.x) == 0 &&
               std::memcmp(&kept.p, circuit.p, sizeof kept.p) == 0;
    }

    Chain chain;
    Pairs pairs;
    KeptRun kept;
    alignas(32) float runState[8]{};  // a chained run's state before the port, from which it broadcasts
    float pairOpen = 0.0f;            // a paired run's last open-circuit port voltage
    // The grid's buckets and chords; a run whose reader's kind is missing reads by the table's search.
    std::unique_ptr<Bucket[]> grid;
    std::unique_ptr<Chord[]> chords;
    int gridCapacity = 0, gridCount = 0;
    float chordCells = 1.0f;                   // a chord bucket's width in narrowest cells
    float gridOffset = 0.0f, gridScale = 1.0f; // no grid: every read searches the table
};

// The chained run (see processChained) a sample at a time, for a loop that steps other work beside it:
// made from the circuit (after discretizeChained), tick steps one sample and finish stores the run's
// state back into the circuit. processChained is a loop of ticks. ReadsChords: the element is read by the
// chords of the grid's buckets (after allocateChords), a shorter read than the grid's two lines.
template <int N, int Inputs> template <bool ReadsChords> class TablePortCircuit<N, Inputs>::ChainedRun
{
    using Float8 = Simd::Float8;
    using Reader = std::conditional_t<ReadsChords, ChordReader, GridReader>;

public:
    // The state is broadcast from `broadcast` (eight aligned floats; by default the owner's): a loop that
    // runs the whole chain in one function passes a local array, which no store through the caller's
    // pointers can alias, so that the loop keeps its loads and stores apart.
    [[gnu::always_inline]] explicit ChainedRun(TablePortCircuit& owner, float* broadcast = nullptr)
        : circuit(owner), bid(row(owner.circuit.Bid)), w(Simd::load(owner.chain.w)),
          bud(Simd::load(owner.chain.bud)), du(owner.chain.du), cu(owner.chain.cu), g(owner.chain.g),
          read(Reader::of(owner)), zs(broadcast != nullptr ? broadcast : owner.runState)
    {
        const auto& c = owner.circuit;
        // The state before the port, with Bid p rounded before the difference (the empty asm keeps the
        // compiler from fusing the two, which would round the start of every block otherwise).
        Float8 shift = bid * c.p[0];
        asm("" : "+m"(shift));
        z = row(c.x) - shift;
        if (!owner.continuesLastRun())
            z[share] = dot(Simd::load(owner.chain.cz), z);
        else if (owner.runsOnWhole)
            z = Simd::load(owner.kept.z);
        else
            z[share] = owner.kept.share;
        for (int j = 0; j < N; ++j)
            columns[j] = Simd::load(owner.chain.columns + j * 8);
        p = c.p[0];
        sPrev = c.uPrev[0];
        open = c.v[0] * read.scale;
        keepInMemory(z);
    }

    // One sample of input s; returns output(p, z) of the new port value and the state before the port.
    template <typename Output> [[gnu::always_inline]] float tick(float s, const Output& output)
    {
        const float u = s + sPrev;
        sPrev = s;
        // The part of the next port voltage that does not wait on this sample's port value.
        const float ahead = zs[share] + multiplyAdd(cu, u, du * s);
        // Four partial sums, so that the state's own recursion is short too.
        Float8 sums[4] = {bud * u, Float8{}, Float8{}, Float8{}};
        eachState([&](auto j) { sums[j % 4] += columns[j] * zs[j]; });
        const float portWas = p;
        open = multiplyAdd(g, p, ahead);
        if constexpr (ReadsChords)
        {
            // The bucket formed beside the voltage rather than after it, a shorter chain.
            const float biased = ahead + read.offset;
            p = read.at(open, multiplyAdd(g, portWas, biased));
        }
        else
            p = read(open);
        z = ((sums[0] + sums[1]) + (sums[2] + sums[3])) + w * portWas;
        keepInMemory(z);
        return output(p, zs);
    }

    [[gnu::always_inline]] void finish()
    {
        auto& c = circuit.circuit;
        for (int k = 0; k < N; ++k)
            c.x[k] = multiplyAdd(bid[k], p, z[k]);
        c.uPrev[0] = sPrev;
        c.p[0] = p;
        c.v[0] = multiplyAdd(c.R[0], p, open / read.scale);
        circuit.keepRun(z);
    }

private:
    // z also in memory: each state is broadcast from there by a load, which leaves the shuffle unit free
    // for the rest of the step (the empty asm keeps the compiler from taking the lanes out of the register
    // instead).
    [[gnu::always_inline]] void keepInMemory(Float8 v)
    {
        Simd::store(zs, v);
        asm("" : "+m"(*reinterpret_cast<float(*)[8]>(zs)));
    }

    TablePortCircuit& circuit;
    Float8 bid, w, bud, z{};
    Float8 columns[N];
    float du, cu, g;
    Reader read;
    float p = 0.0f, sPrev = 0.0f, open = 0.0f;
    float* zs; // the owner's, so that this run's own members stay in registers
};

// The chained run two samples per product, for a circuit of at most four states: from the state z_t before
// the port and the port value p_(t-1), one product gives the state two samples on,
//   z_(t+2) = M Ad z_t + M w p_(t-1) + M Bud u_t + w p_t + Bud u_(t+1)
// (M the chained step, its rows for the states, the weighed lane and the share), and in two lanes the
// first sample's weighed lane and share, so that the states' recursion is one product a pair while the
// port waits on the last port value alone, as in the chained run. The terms of u_(t+1) and p_t are added
// last, at the pair's second sample, and a pair that a block's end splits goes on from its partial sum, so
// that splitting a block changes no number. A run that starts where the last ended goes on from its whole
// state. Needs discretizeChained, weighInLane and pairSteps; tick and finish as in ChainedRun, with the
// weighed lane as the output.
template <int N, int Inputs> template <bool ReadsChords> class TablePortCircuit<N, Inputs>::PairedRun
{
    using Float8 = Simd::Float8;
    using Reader = std::conditional_t<ReadsChords, ChordReader, GridReader>;

public:
    [[gnu::always_inline]] explicit PairedRun(TablePortCircuit& owner) requires(N <= 4 && Inputs == 1)
        : circuit(owner), p1(Simd::load(owner.pairs.p1)), u1(Simd::load(owner.pairs.u1)),
          p2(Simd::load(owner.pairs.p2)), u2(Simd::load(owner.pairs.u2)), du(owner.chain.du),
          cu(owner.chain.cu), g(owner.chain.g), read(Reader::of(owner)), zs(owner.runState)
    {
        const auto& c = owner.circuit;
        if (owner.continuesLastRun())
        {
            midPair = owner.kept.midPair;
            if (midPair)
                half = Simd::load(owner.kept.z);
            else
                keep(zs, Simd::load(owner.kept.z));
        }
        else
        {
            Float8 shift = row(c.Bid) * c.p[0];
            asm("" : "+m"(shift));
            Float8 z = row(c.x) - shift;
            z[share] = dot(Simd::load(owner.chain.cz), z);
            keep(zs, z);
        }
        for (int j = 0; j < N; ++j)
            columns[j] = Simd::load(owner.pairs.columns + j * 8);
        shareAhead = zs[share];
        zv = Simd::load(zs);
        p = c.p[0];
        sPrev = c.uPrev[0];
        open = c.v[0] * read.scale;
    }

    // One sample of input s; returns the circuit's output by the weighed lane.
    [[gnu::always_inline]] float tick(float s, const LaneOutput& output)
    {
        return midPair ? second(s, output) : first(s, output);
    }

    // Whether the next sample is a pair's second: a loop that knows where the pairs fall calls first and
    // second in turn in place of tick.
    bool inPair() const { return midPair; }

    // A pair's first sample: the product from the pair's start, the last port value's term added last so
    // that the state waits on the port by one multiply-add, and the port from the share kept in a register.
    [[gnu::always_inline]] float first(float s, const LaneOutput& output)
    {
        const float u = s + sPrev;
        sPrev = s;
        return firstBy(u, multiplyAdd(cu, u, du * s), output);
    }

    // A pair's second sample: the port from the first's share, then the terms of the input and of the
    // first's port value, which end the pair.
    [[gnu::always_inline]] float second(float s, const LaneOutput& output)
    {
        const float u = s + sPrev;
        sPrev = s;
        return secondBy(u, multiplyAdd(cu, u, du * s), output);
    }

    // The input's terms of samples s[0 .. n-1], which wait on nothing in the circuit: u = s + the sample
    // before and the input's share of the port voltage, two floats a sample into terms, formed eight
    // samples a vector ahead of a loop that steps the pairs by them (firstBy, secondBy); the same numbers
    // as first and second form. The run keeps s[n-1] as its last input.
    [[gnu::always_inline]] void formInputTerms(const float* s, float* terms, int n)
    {
        if (n <= 0) return;
        const auto one = [this](float now, float before, float* to)
        {
            const float u = now + before;
            to[0] = u;
            to[1] = multiplyAdd(cu, u, du * now);
        };
        one(s[0], sPrev, terms);
        // The factors splatted once, from locals that the stores to terms cannot alias.
        const Float8 cuLanes = Simd::splat(cu), duLanes = Simd::splat(du);
        int t = 1;
        for (; t + 8 <= n; t += 8)
        {
            const Float8 now = Simd::load(s + t), u = now + Simd::load(s + t - 1);
            const Float8 share = multiplyAdd(cuLanes, u, duLanes * now);
            Simd::store(terms + 2 * t, __builtin_shufflevector(u, share, 0, 8, 1, 9, 2, 10, 3, 11));
            Simd::store(terms + 2 * t + 8, __builtin_shufflevector(u, share, 4, 12, 5, 13, 6, 14, 7, 15));
        }
        for (; t < n; ++t)
            one(s[t], s[t - 1], terms + 2 * t);
        sPrev = s[n - 1];
    }

    // first and second by the input's terms that formInputTerms gave: u and the input's share.
    [[gnu::always_inline]] float firstBy(float u, float inputShare, const LaneOutput& output)
    {
        Float8 sums[2] = {u1 * u, Float8{}};
        eachState([&](auto j) { sums[j % 2] += columns[j] * zv[int(j)]; });
        pStart = p;
        uStart = u;
        pairBegun = true;
        half = p1 * p + (sums[0] + sums[1]);
        port(shareAhead, inputShare);
        midPair = true;
        return multiplyAdd(output.portWeight, p, half[firstWeighed]);
    }
    [[gnu::always_inline]] float secondBy(float u, float inputShare, const LaneOutput& output)
    {
        const float firstPort = p;
        port(half[firstShare], inputShare);
        const Float8 next = p2 * firstPort + (u2 * u + half);
        shareAhead = next[share];
        zv = next;
        keep(zs, next);
        midPair = false;
        return multiplyAdd(output.portWeight, p, next[weighedLane]);
    }

    [[gnu::always_inline]] void finish()
    {
        auto& c = circuit.circuit;
        auto& kept = circuit.kept;
        if (!midPair)
            setState(Simd::load(zs));
        else if (pairBegun)
        {
            // The state after the pair's first sample by the chained step from the pair's start.
            const auto& chain = circuit.chain;
            Float8 z = Simd::load(chain.bud) * uStart + Simd::load(chain.w) * pStart;
            for (int j = 0; j < N; ++j)
                z += Simd::load(chain.columns + j * 8) * zs[j];
            setState(z);
        }
        else
        {
            std::copy(c.x, c.x + N, kept.x);
            kept.p = c.p[0];
        }
        c.uPrev[0] = sPrev;
        c.v[0] = multiplyAdd(c.R[0], p, open / read.scale);
        kept.valid = true;
        kept.midPair = midPair;
        Simd::store(kept.z, midPair ? half : Simd::load(zs));
    }

private:
    // The port value from the state's and the input's shares of the port voltage, which do not wait on
    // the last port value; the chords' bucket is formed beside the voltage, from the input's share and the
    // grid's offset added first.
    [[gnu::always_inline]] void port(float stateShare, float inputShare)
    {
        const float portWas = p;
        open = multiplyAdd(g, p, stateShare + inputShare);
        if constexpr (ReadsChords)
            p = read.at(open, multiplyAdd(g, portWas, stateShare + (inputShare + read.offset)));
        else
            p = read(open);
    }

    // x = z + Bid p of the state before the port z, and the port value, into the circuit and the kept run
    // alike (from the registers: a load of the stored state would wait on the stores), each as one store
    // of the N lanes, which the next block's reads of the whole state take from the store.
    [[gnu::always_inline]] void setState(Float8 z)
    {
        auto& c = circuit.circuit;
        Float4 bid{};
        std::memcpy(&bid, c.Bid, N * sizeof(float));
        const Float4 x = bid * p + __builtin_shufflevector(z, z, 0, 1, 2, 3);
        std::memcpy(c.x, &x, N * sizeof(float));
        std::memcpy(circuit.kept.x, &x, N * sizeof(float));
        c.p[0] = circuit.kept.p = p;
    }

    // v into `to`, from which it is read by loads (see ChainedRun::keepInMemory).
    [[gnu::always_inline]] static void keep(float* to, Float8 v)
    {
        Simd::store(to, v);
        asm("" : "+m"(*reinterpret_cast<float(*)[8]>(to)));
    }

    TablePortCircuit& circuit;
    // zv: the state at a pair's start, whose lanes the product broadcasts from the register rather than
    // loading them back from zs, where the state also goes each pair for finish (kept so: with the state in
    // the register alone the loop is scheduled some 6 % slower). half: a pair's partial sum, from which its
    // second sample's port share and the first's output are read in the register, not stored and loaded
    // back on the way to the port.
    Float8 p1, u1, p2, u2, half{}, zv{};
    Float8 columns[N];
    float du, cu, g;
    Reader read;
    float p = 0.0f, sPrev = 0.0f, pStart = 0.0f, uStart = 0.0f;
    float shareAhead = 0.0f; // the state's share of the next pair's first port voltage, zs[share]
    bool midPair = false, pairBegun = false;
    float* zs;      // the owner's: the state at a pair's start
    float open = 0.0f; // the last open-circuit port voltage, for finish
};

} // namespace QN::ZRB::TK
