#include "dsp/effects/delay/EpTapeEchoMixer.h"

#include "dsp/blocks/filters/LaneGroupStateSpace.h"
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
    for (const int node : {output, record})
    {
        const auto system = TK::nodalPortSystem<nodeCount, 7, 1>(
            resistors, capacitors, buffers, guitar, TK::NetworkPort::amplifier(playback, node, 0));
        for (int r = 0; r < 7; ++r)
        {
            for (int c = 0; c < 7; ++c)
                circuit.A[r][c] = system.A[r][c];
            circuit.B[r] = {system.Bu[r], system.Bi[r]};
            circuit.C[row][r] = system.Cp[r];
        }
        circuit.D[row] = {system.Du, system.E};
        ++row;
    }
}

void runEpTapeEchoMixer(TK::TwoPortStateSpaceFilter<7>& circuit, const float* guitar, float firstPlayback,
                        const float* played, float* output, float* record, int n)
{
    using Lanes = TK::PairedLaneStateSpace<7>;
    constexpr int states = 7, terms = states + 2, groups = 5;
    // Row r of column j: the states' rows of A and B, then the outputs' rows of C and D; the columns
    // past the state are the two inputs'.
    const auto entry = [&circuit](int r, int j)
    {
        if (r < states)
            return j < states ? circuit.A[size_t(r)][size_t(j)] : circuit.B[size_t(r)][size_t(j - states)];
        if (r < terms)
            return j < states ? circuit.C[size_t(r - states)][size_t(j)]
                              : circuit.D[size_t(r - states)][size_t(j - states)];
        return 0.0;
    };
    std::array<std::array<Lanes::Lanes, groups>, terms> column;
    for (int j = 0; j < terms; ++j)
        for (int g = 0; g < groups; ++g)
            column[size_t(j)][size_t(g)] = Lanes::Lanes{entry(2 * g, j), entry(2 * g + 1, j)};
    // The rows of a sample: the state in the first seven lanes, then the outputs.
    std::array<Lanes::Lanes, groups> rows{};
    for (int r = 0; r < states; ++r)
        rows[size_t(r / 2)][r % 2] = circuit.x[size_t(r)];
    double playback = firstPlayback;
    for (int k = 0; k < n; ++k)
    {
        const Lanes::Lanes guitarLanes = Lanes::broadcast(double(guitar[k]));
        const Lanes::Lanes playbackLanes = Lanes::broadcast(playback);
        // Term j: state j's lane in both lanes, or an input.
        const auto term = [&](int j)
        {
            if (j == states) return guitarLanes;
            if (j == states + 1) return playbackLanes;
            const Lanes::Lanes pair = rows[size_t(j / 2)];
            return j % 2 == 0 ? __builtin_shufflevector(pair, pair, 0, 0)
                              : __builtin_shufflevector(pair, pair, 1, 1);
        };
        std::array<Lanes::Lanes, groups> next;
#pragma GCC unroll 8
        for (int g = 0; g < groups; ++g)
            next[size_t(g)] =
                Lanes::tree<terms, 0>([&](int j) { return column[size_t(j)][size_t(g)] * term(j); });
        rows = next;
        output[k] = float(rows[3][1]);
        record[k] = float(rows[4][0]);
        playback = played[k];
    }
    for (int r = 0; r < states; ++r)
        circuit.x[size_t(r)] = rows[size_t(r / 2)][r % 2];
}

} // namespace QN::ZRB::FX::VN3
