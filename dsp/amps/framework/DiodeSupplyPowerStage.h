#pragma once

#include "dsp/amps/framework/SolvedNonlinearityTable.h"
#include "dsp/amps/framework/SupplyPortStateSpaceFilter.h"
#include "dsp/blocks/filters/BreakpointTable.h"
#include "dsp/blocks/filters/Float4.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace QN::ZRB::FX::VN3
{

// A tube power stage read from a solved table (the output sample and the two tube currents against the
// drive and two supply node voltages) and loaded by a single-precision supply network of N states (two
// or three) whose one nonlinear port is the supply diode. The network's inputs are the supply source and the
// two tube currents, each times its scale; its discrete series term is folded into the diode table, so each
// sample is solved without iteration. The table reads the node voltages a sample late. One mechanism serves
// every head that has this power section; a head brings its numbers, its table and its diode curve.
template <int N> class DiodeSupplyPowerStageOf
{
    static_assert(N == 2 || N == 3);

public:
    struct Entry
    {
        int row, col;
        float value;
    };

    // The continuous network dx/dt = A x + B i + e y, port voltage z = f.x + g.i + h y, with the inputs
    // i = (supply voltage, scale1 o1, scale2 o2) and y the diode current; entries not listed are 0.
    struct Numbers
    {
        std::span<const Entry> a, b;
        std::array<float, N> e, f;
        std::array<float, 3> g;
        float h;
        float supplyVoltage;
        float currentScale1, currentScale2;
    };

    // What a redesign and a reset load: the state, the previous inputs and the previous diode current.
    struct RestState
    {
        std::array<float, N> x{};
        std::array<float, 3> ip{};
        float yp = 0.0f;
    };

    // Which node voltages the table reads: state 0, and the state `secondState` or, when it is negative,
    // the constant; and whether the second tube current loads the supply.
    struct Reading
    {
        int secondState = 1;
        float secondConstant = 0.0f;
        bool drawsSecondCurrent = true;
    };

    explicit DiodeSupplyPowerStageOf(const Numbers& numbers) : numbers(numbers) {}

    // The network's storage; the owner then fills diodeTable() (allocateUniform and a diode curve).
    void allocate() { network.allocate(); }
    void release();
    TK::BreakpointTable& diodeTable() { return diode; }
    const TK::BreakpointTable& diodeTable() const { return diode; }

    // Writes the network, discretises it at `rate`, folds its series term into the diode table and loads
    // the rest state. A network that cannot be discretised keeps its previous design.
    void design(float rate);
    void setRestState(const RestState& state) { rest = state; }
    // The rest state as it stands (the port voltage 0).
    void loadRestState();

    // Runs the stage over samples[0..n) in place: each sample, the drive, becomes the table's output.
    void process(const SolvedNonlinearityTable& table, const Reading& reading, float* samples, int n);

    const SupplyPortStateSpaceFilter<N>& supplyNetwork() const { return network; }
    float state(int i) const { return network.X[size_t(i)]; }
    float previousInput(int i) const { return network.previousU[size_t(i)]; }
    float diodeCurrent() const { return network.portCurrent; }
    float portVoltage() const { return lastPortVoltage; }

private:
    void run(const SolvedNonlinearityTable& table, const Reading& reading, float* __restrict samples, int n);

    const Numbers& numbers;
    SupplyPortStateSpaceFilter<N> network;
    TK::BreakpointTable diode;
    int32_t diodeCell = 0;
    RestState rest;
    // The state the table reads its node voltages from: the previous sample's.
    std::array<float, N> readState{};
    // The previous sample's inputs times their columns (lane 3 the port's row), stepped and taken again:
    // (Ad + I) Bd i.
    TK::Float4 carried{};
    // The last step's states before its inputs' and diode current's terms (lane 3 the port voltage's).
    TK::Float4 beforeDiode{};
    float lastPortVoltage = 0.0f;
};

namespace DiodeSupplyLanes
{
// The states side by side in the first N lanes (the others 0).
using States = TK::Float4;

// Column j of a block of the network's rows, a lane per state, and the port's row's entry in lane 3.
template <int N>
inline States withPort(const std::array<std::array<float, 4>, N>& rows, const std::array<float, 4>& port,
                       size_t j)
{
    States c{0.0f, 0.0f, 0.0f, port[j]};
    for (int r = 0; r < N; ++r)
        c[r] = rows[size_t(r)][j];
    return c;
}

// A column given as its N entries, and the port's entry in lane 3.
template <int N> inline States withPort(const std::array<float, 4>& column, float port)
{
    States c{0.0f, 0.0f, 0.0f, port};
    for (int r = 0; r < N; ++r)
        c[r] = column[size_t(r)];
    return c;
}

// The table's second node voltage: state `second` or, when it is negative, the constant. Picked by
// compares on a number fixed for the block, so that the states stay in registers.
template <int N> [[gnu::always_inline]] inline float secondVoltage(const States& x, int second, float constant)
{
    float v = constant;
#pragma GCC unroll 3
    for (int j = 0; j < N; ++j)
        v = second == j ? x[j] : v;
    return v;
}

// (Ad + I) v: a sample's input terms as they enter the next sample, stepped once and taken again.
template <int N> inline States steppedAndAgain(const SupplyPortStateSpaceFilter<N>& c, const States& v)
{
    States sum = v;
    for (int j = 0; j < N; ++j)
        sum = sum + withPort<N>(c.Ad, c.portAd, size_t(j)) * v[j];
    return sum;
}

// The diode table's cell of the last read, its ends and line held in registers: a port voltage that stays
// in the cell is read without a load, and one that leaves it walks from there as the table's lookupNear
// does. A read inside the cell is the table's own, so the value is the same to the bit.
struct CarriedCell
{
    const TK::BreakpointTable::Entry* at;
    float lo, hi, y, slope;

    explicit CarriedCell(const TK::BreakpointTable::Entry* cell) : at(cell) { load(); }

    [[gnu::always_inline]] void load()
    {
        lo = at->x;
        hi = at[1].x;
        y = at->y;
        slope = at->slope;
    }

    [[gnu::always_inline]] float read(const TK::BreakpointTable& table, float v)
    {
        if (v >= lo && v < hi) [[likely]]
            return y + (v - lo) * slope;
        const float value = table.lookupNear(v, at);
        load();
        return value;
    }
};
} // namespace DiodeSupplyLanes

// The samples alias nothing the loop reads, so that the table's and the network's numbers stay in
// registers across the stores; the diode's cell is held as a pointer for the same reason. The states'
// rows are summed side by side in the lanes of one register, with the port voltage's row (read straight
// from the states and inputs) in lane 3, so that one set of multiply-adds steps both. The inputs' terms
// enter each step twice (the trapezoidal rule), the current scales folded into the columns. The step is
// taken from the states before this sample's inputs, b: the inputs' terms of the sample before enter it
// already stepped, as (Ad + I) Bd i, carried as one vector, so that the tube currents a read gives reach
// the next read's states through one multiply-add and not through the state step. The table reads the
// node voltages of the state a sample before (the supply moves little in a sample), so that its read
// waits on no part of this sample's network step. The drive's places on the table's axis are found ahead
// of the loop.
template <int N>
[[gnu::always_inline]] inline void DiodeSupplyPowerStageOf<N>::run(const SolvedNonlinearityTable& table,
                                                                   const Reading& reading,
                                                                   float* __restrict samples, int n)
{
    using namespace DiodeSupplyLanes;
    if (n <= 0) return;
    const auto& c = network;
    const float supply = numbers.supplyVoltage, scale1 = numbers.currentScale1,
                scale2 = reading.drawsSecondCurrent ? numbers.currentScale2 : 0.0f;
    const States ad0 = withPort<N>(c.Ad, c.portAd, 0), ad1 = withPort<N>(c.Ad, c.portAd, 1),
                 ad2 = withPort<N>(c.Ad, c.portAd, 2), w = withPort<N>(c.W, c.portW);
    // The tube currents' columns, scaled, and the supply's; the port's direct terms apart.
    const States in1 = scale1 * withPort<N>(c.Bd, c.portBd, 1), in2 = scale2 * withPort<N>(c.Bd, c.portBd, 2),
                 fromSupply = supply * withPort<N>(c.Bd, c.portBd, 0);
    const float g1 = scale1 * c.Dp[1], g2 = scale2 * c.Dp[2], g0 = supply * c.Dp[0];
    // The next step's state term is the state's of this one times Ad and the diode current's, so that
    // only the diode current's term waits on the diode: Ad (a + w y) + w y = Ad a + (Ad w + w) y.
    States fromDiode = w;
    for (int j = 0; j < N; ++j)
        fromDiode = fromDiode + withPort<N>(c.Ad, c.portAd, size_t(j)) * c.W[size_t(j)];
    States x{0.0f, 0.0f, 0.0f, 0.0f};
    for (int r = 0; r < N; ++r)
        x[r] = c.X[size_t(r)];
    States seen = x;
    for (int r = 0; r < N; ++r)
        seen[r] = readState[size_t(r)];
    // The port voltage's terms in the tube currents: the inputs' entry in lane 3 and the direct term.
    const float h1 = in1[3] + g1, h2 = in2[3] + g2, h0 = fromSupply[3] + g0;
    const States again1 = steppedAndAgain<N>(c, in1), again2 = steppedAndAgain<N>(c, in2),
                 againSupply = steppedAndAgain<N>(c, fromSupply);
    States terms = carried, b = beforeDiode, outputs{};
    float yp = c.portCurrent, z = 0.0f;
    const int second = reading.secondState;
    const float secondConstant = reading.secondConstant;
    DiodeSupplyLanes::CarriedCell carriedDiode(diode.walkStart(diodeCell));
    constexpr int span = 64;
    alignas(32) int32_t rows[span];
    alignas(32) float dx[span];
    for (int from = 0; from < n; from += span)
    {
        const int m = std::min(span, n - from);
        float* at = samples + from;
        table.findPlaces(at, m, rows, dx);
        for (int t = 0; t < m; ++t)
        {
            outputs = table
                          .read(SolvedNonlinearityTable::DrivePlace{rows[t], dx[t]}, seen[0],
                                secondVoltage<N>(seen, second, secondConstant))
                          .outputs();
            seen = x;
            const float o1 = outputs[1], o2 = outputs[2];
            States step = ad0 * b[0] + ad1 * b[1];
            if constexpr (N == 3) step = step + ad2 * b[2];
            b = (step + terms) + fromDiode * yp;
            z = b[3] + (h1 * o1 + (h2 * o2 + h0));
            const float y = carriedDiode.read(diode, z);
            x = (b + (in1 * o1 + (in2 * o2 + fromSupply))) + w * y;
            terms = again1 * o1 + (again2 * o2 + againSupply);
            yp = y;
            at[t] = outputs[0];
        }
    }
    diodeCell = diode.cellOf(carriedDiode.at);
    for (int r = 0; r < N; ++r)
    {
        network.X[size_t(r)] = x[r];
        readState[size_t(r)] = seen[r];
    }
    carried = terms;
    beforeDiode = b;
    network.previousU = {supply, scale1 * outputs[1], scale2 * outputs[2], 0.0f};
    network.portCurrent = yp;
    lastPortVoltage = c.K * yp + z;
}

// Each network's loop runs in its own AVX2 and FMA clone, whose fused multiply-adds shorten its chains and
// whose eight-lane vectors find the drive's places; a caller of any build takes it from there.
template <>
void DiodeSupplyPowerStageOf<2>::process(const SolvedNonlinearityTable& table, const Reading& reading,
                                         float* samples, int n);
template <>
void DiodeSupplyPowerStageOf<3>::process(const SolvedNonlinearityTable& table, const Reading& reading,
                                         float* samples, int n);

using DiodeSupplyPowerStage = DiodeSupplyPowerStageOf<3>;
extern template class DiodeSupplyPowerStageOf<2>;
extern template class DiodeSupplyPowerStageOf<3>;

} // namespace QN::ZRB::FX::VN3
