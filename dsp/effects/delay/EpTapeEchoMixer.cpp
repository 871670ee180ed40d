/*
 * Turns the mixing circuit's element values into a state-space filter with seven states, two
 * inputs (guitar, playback) and two outputs (output, record), and runs it mostly two samples a
 * step. buildEpTapeEchoMixer fills the filter's matrices from the network, the caller discretizes
 * them, and build then condenses them into one weight table for a single sample and one for a
 * pair. run reads only those tables and the state held in the circuit, so build has to follow
 * every change of the circuit; otherwise the audio goes on with the old settings.
 */
#include "dsp/effects/delay/EpTapeEchoMixer.h"

#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/NodalNetwork.h"

#include <array>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Element values (ohms, farads); the amplifier gain and the fitted resistors set the dry level, the echo
// level and the loop gain at full sustain.
constexpr double dryGain = -0.41;
constexpr double biasResistor = 470e3, dryResistor = 10e3, echoResistor = 39e3;
constexpr double recordResistor = 47e3, feedbackResistor = 450e3, trimResistor = 100e3, trimFloor = 1e3;
constexpr double volumePot = 100e3, sustainPot = 50e3, load = 100e3;
constexpr double inputCap = 100e-9, recordRollOff = 1e-9, outputRollOff = 470e-12, outputCoupling = 1e-6,
                 recordCoupling = 100e-9, playbackCoupling = 470e-9, sustainCoupling = 100e-9;

// Nodes: 1 guitar, 2 amplifier input, 3 amplifier output, 4 output mix, 5 playback, 6 pot tops,
// 7 volume wiper, 8 output, 9 sustain wiper, 10 after the sustain capacitor, 11 record mix, 12 record.
constexpr int guitar = 1, amplifierIn = 2, amplifierOut = 3, outputMix = 4, playback = 5, potTops = 6,
              volumeWiper = 7, output = 8, sustainWiper = 9, sustainSeries = 10, recordMix = 11, record = 12;
constexpr int nodeCount = 12;
} // namespace

void buildEpTapeEchoMixer(TK::TwoPortStateSpaceFilter<7>& circuit, double volumeTaper, double sustain,
                          double trim)
{
    // Node 0 is ground. Each pot is two resistors that add up to its full track, split at the
    // wiper. volumeTaper is the share above the wiper, so it falls as the volume rises: the
    // kernel's volume of 0.5 gives a taper of about 0.90, thus 90k above and 10k below. sustain is
    // the share below the wiper, and 0.25 gives 37.5k above and 12.5k below.
    const std::array<TK::NetworkResistor, 12> resistors{{
        {amplifierIn, 0, biasResistor},
        {amplifierOut, outputMix, dryResistor},
        {amplifierOut, recordMix, recordResistor},
        {potTops, volumeWiper, volumePot * volumeTaper},
        {volumeWiper, 0, volumePot * (1.0 - volumeTaper)},
        {volumeWiper, outputMix, echoResistor},
        {potTops, sustainWiper, sustainPot * (1.0 - sustain)},
        {sustainWiper, 0, sustainPot * sustain},
        {sustainSeries, recordMix, feedbackResistor},
        {recordMix, 0, trimFloor + trimResistor * trim},
        {output, 0, load},
        {record, 0, load},
    }};
    // One capacitor per state: their number is the 7 in the filter type, in the solver's arguments
    // and in the copy loops below.
    const std::array<TK::NetworkCapacitor, 7> capacitors{{
        {guitar, amplifierIn, inputCap},
        {recordMix, 0, recordRollOff},
        {outputMix, 0, outputRollOff},
        {outputMix, output, outputCoupling},
        {recordMix, record, recordCoupling},
        {playback, potTops, playbackCoupling},
        {sustainWiper, sustainSeries, sustainCoupling},
    }};
    const std::array<TK::NetworkBuffer, 1> buffers{{{amplifierIn, amplifierOut, dryGain}}};
    int row = 0;
    // The network is solved once for each observed node. Each pass fills its own row of C and D,
    // output in row 0 and record in row 1, the order in which run reads its results; A and B are
    // written on both passes.
    for (const int node : {output, record})
    {
        const auto system = TK::nodalPortSystem<nodeCount, 7, 1>(
            resistors, capacitors, buffers, guitar, TK::NetworkPort::amplifier(playback, node, 0));
        for (int r = 0; r < 7; ++r)
        {
            for (int c = 0; c < 7; ++c)
                circuit.A[r][c] = system.A[r][c];
            // Column 0 is the guitar and column 1 the playback, here and in D. run passes its
            // inputs in the same order.
            circuit.B[r] = {system.Bu[r], system.Bi[r]};
            circuit.C[row][r] = system.Cp[r];
        }
        circuit.D[row] = {system.Du, system.E};
        ++row;
    }
}

namespace
{
using Circuit = TK::TwoPortStateSpaceFilter<7>;
using Matrix = std::array<std::array<double, EpTapeEchoMixer::states>, EpTapeEchoMixer::states>;
constexpr int states = EpTapeEchoMixer::states;
// A step yields 11 rows: 0 to 6 the next state, 7 and 8 the first sample's output and record, 9
// and 10 the second's.
constexpr int firstOutput = states, secondOutput = states + 2;

Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix p{};
    for (int r = 0; r < states; ++r)
        for (int j = 0; j < states; ++j)
            for (int c = 0; c < states; ++c)
                p[size_t(r)][size_t(c)] += a[size_t(r)][size_t(j)] * b[size_t(j)][size_t(c)];
    return p;
}

// Weights are stored by term, then by row in groups of four, so one term multiplies four rows at
// once. Row 9 lands in vector 2, lane 1.
void put(EpTapeEchoMixer::Weights& w, int row, int term, double value)
{
    w[size_t(term)][size_t(row / 4)][row % 4] = value;
}

// Rows of one step from the state x and inputs u: x' = stateOn x + Σ inputsOn[i] u_i, y_first = C x + D u_0,
// y_second = second x + Σ secondOn[i] u_i, where the first sample's inputs are terms 7, 8 and the second's
// 9, 10 (left out when the step is one sample: stateOn = A, inputsOn = B for the first sample).
struct StepRows
{
    // A for a step of one sample, A² for a step of two.
    Matrix stateOn;
    // Indexed by sample, state row and input.
    std::array<std::array<std::array<double, 2>, states>, 2> inputsOn;
    bool second;
};

EpTapeEchoMixer::Weights weights(const Circuit& c, const StepRows& rows)
{
    // Starting from zero matters: in the one-sample table the second sample's input terms and
    // output rows are never filled and must add nothing.
    EpTapeEchoMixer::Weights w{};
    for (int r = 0; r < states; ++r)
    {
        for (int j = 0; j < states; ++j)
            put(w, r, j, rows.stateOn[size_t(r)][size_t(j)]);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 2; ++i)
                put(w, r, states + 2 * s + i, rows.inputsOn[size_t(s)][size_t(r)][size_t(i)]);
    }
    // The first sample's outputs depend on the state before the step and on that sample's inputs
    // alone, so these rows are the same in both tables.
    for (int o = 0; o < 2; ++o)
    {
        for (int j = 0; j < states; ++j)
            put(w, firstOutput + o, j, c.C[size_t(o)][size_t(j)]);
        for (int i = 0; i < 2; ++i)
            put(w, firstOutput + o, states + i, c.D[size_t(o)][size_t(i)]);
        if (!rows.second) continue;
        // The second sample's output: C (A x + B u_0) + D u_1.
        for (int j = 0; j < states; ++j)
        {
            double ca = 0.0;
            for (int m = 0; m < states; ++m)
                ca += c.C[size_t(o)][size_t(m)] * c.A[size_t(m)][size_t(j)];
            put(w, secondOutput + o, j, ca);
        }
        for (int i = 0; i < 2; ++i)
        {
            double cb = 0.0;
            for (int m = 0; m < states; ++m)
                cb += c.C[size_t(o)][size_t(m)] * c.B[size_t(m)][size_t(i)];
            put(w, secondOutput + o, states + i, cb);
            put(w, secondOutput + o, states + 2 + i, c.D[size_t(o)][size_t(i)]);
        }
    }
    return w;
}

using Rows = std::array<EpTapeEchoMixer::Lanes, EpTapeEchoMixer::vectors>;

[[gnu::always_inline]] inline EpTapeEchoMixer::Lanes broadcast(double v)
{
    return EpTapeEchoMixer::Lanes{v, v, v, v};
}

// State lane j of the rows in all four lanes.
template <int j> [[gnu::always_inline]] inline EpTapeEchoMixer::Lanes stateTerm(const Rows& rows)
{
    const EpTapeEchoMixer::Lanes v = rows[size_t(j / 4)];
    return __builtin_shufflevector(v, v, j % 4, j % 4, j % 4, j % 4);
}

// One step: the inputs' part, off the chain, then the state's products summed as a tree with it.
[[gnu::always_inline]] inline Rows advance(const EpTapeEchoMixer::Weights& w, const Rows& rows,
                                           const std::array<double, 4>& inputs)
{
    // Every vector of the result needs the whole previous state, so the step writes to a copy.
    // Only lanes 0 to 6 are read back; the output lanes behind them never feed the next step.
    Rows next;
#pragma GCC unroll 4
    for (size_t v = 0; v < size_t(EpTapeEchoMixer::vectors); ++v)
    {
        const EpTapeEchoMixer::Lanes in = (w[7][v] * broadcast(inputs[0]) + w[8][v] * broadcast(inputs[1])) +
                                          (w[9][v] * broadcast(inputs[2]) + w[10][v] * broadcast(inputs[3]));
        // Seven state products and the input part make eight addends, summed three additions deep
        // instead of seven in a row. This chain from step to step limits the speed, and regrouping
        // it also changes the rounding.
        next[v] = ((w[0][v] * stateTerm<0>(rows) + w[1][v] * stateTerm<1>(rows)) +
                   (w[2][v] * stateTerm<2>(rows) + w[3][v] * stateTerm<3>(rows))) +
                  ((w[4][v] * stateTerm<4>(rows) + w[5][v] * stateTerm<5>(rows)) +
                   (w[6][v] * stateTerm<6>(rows) + in));
    }
    return next;
}

double lane(const Rows& rows, int row)
{
    return rows[size_t(row / 4)][row % 4];
}
} // namespace

void EpTapeEchoMixer::build(const Circuit& circuit)
{
    StepRows one{};
    StepRows two{.stateOn = product(circuit.A, circuit.A), .inputsOn = {}, .second = true};
    one.stateOn = circuit.A;
    // Two samples in a row give A(Ax + Bu0) + Bu1 = A²x + ABu0 + Bu1, so the first sample's inputs
    // are weighted by AB and the second's by B. With plain numbers A = 0.5 and B = 2, the weights
    // are 0.25 for the state, 1 for u0 and 2 for u1.
    for (size_t r = 0; r < size_t(states); ++r)
        for (size_t i = 0; i < 2; ++i)
        {
            one.inputsOn[0][r][i] = circuit.B[r][i];
            two.inputsOn[1][r][i] = circuit.B[r][i];
            for (size_t m = 0; m < size_t(states); ++m)
                two.inputsOn[0][r][i] += circuit.A[r][m] * circuit.B[m][i];
        }
    oneSample = weights(circuit, one);
    twoSamples = weights(circuit, two);
}

VANTOR_LATENCY_BOUND void EpTapeEchoMixer::run(Circuit& circuit, const float* guitar, float firstPlayback,
                                               const float* played, float* output, float* record, int n) const
{
    Rows rows{};
    for (int r = 0; r < states; ++r)
        rows[size_t(r / 4)][r % 4] = circuit.x[size_t(r)];
    // The circuit hears the playback one sample late: sample k takes played[k - 1], and the first
    // takes the value carried over from the caller's previous stretch.
    double playback = firstPlayback;
    int k = 0;
    for (; k + 2 <= n; k += 2)
    {
        // Both guitar samples are read before either output is written, so guitar and output may
        // be the same buffer, as the kernel has them. played is read again after the writes and
        // needs a buffer of its own.
        rows = advance(twoSamples, rows,
                       {double(guitar[k]), playback, double(guitar[k + 1]), double(played[k])});
        output[k] = float(lane(rows, firstOutput));
        record[k] = float(lane(rows, firstOutput + 1));
        output[k + 1] = float(lane(rows, secondOutput));
        record[k + 1] = float(lane(rows, secondOutput + 1));
        playback = played[k + 1];
    }
    // An odd length leaves one sample. For n = 5 two double steps cover samples 0 to 3, and sample
    // 4 runs here with played[3] as its playback; the two zero inputs meet zero weights.
    if (k < n)
    {
        rows = advance(oneSample, rows, {double(guitar[k]), playback, 0.0, 0.0});
        output[k] = float(lane(rows, firstOutput));
        record[k] = float(lane(rows, firstOutput + 1));
    }
    // The state goes back to the circuit, so the next call continues from it and a reset of the
    // circuit also resets this mixer.
    for (int r = 0; r < states; ++r)
        circuit.x[size_t(r)] = lane(rows, r);
}

} // namespace QN::ZRB::FX::VN3
