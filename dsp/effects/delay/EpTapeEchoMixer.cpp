#include "dsp/effects/delay/EpTapeEchoMixer.h"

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

} // namespace QN::ZRB::FX::VN3
