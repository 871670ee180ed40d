#include "dsp/effects/circuit/PowerGridToneNetwork.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
// One band: its pot, the series capacitor from the wiper and the simulated
// inductor (capacitor into a buffered resistor to ground, fed back through
// a series resistor).
struct Band
{
    double pot, seriesCap, gyratorCap, gyratorShunt, inductorSeries;
};

// Element values (ohms, farads) fitted to the pedal's measured tone responses.
constexpr double inputResistor = 11678.6, feedbackResistor = 11648.1, feedbackCap = 4.98573e-13;
constexpr Band bands[3] = {
    {50.0131, 1.57692e-6, 1.46821e-5, 11980.4, 10.0069}, // bass
    {3.94594e8, 1.38747e-7, 1.32025, 1754.64, 4370.41},  // mid
    {38.7202, 7.81538e-6, 4.96237e-8, 5.98066, 15259.9}, // treble
};

// Nodes: 1 input, 2 plus input, 3 minus input, 4 amplifier output, then per band its wiper, the
// inductor's terminal, the gyrator's capacitor node and its buffer's output.
constexpr int input = 1, plus = 2, minus = 3, output = 4;
constexpr int wiper(int band)
{
    return 5 + 4 * band;
}
constexpr int terminal(int band)
{
    return 6 + 4 * band;
}
constexpr int gyrator(int band)
{
    return 7 + 4 * band;
}
constexpr int follower(int band)
{
    return 8 + 4 * band;
}
constexpr int nodeCount = 16;
} // namespace

TK::PortSystem<7> powerGridToneNetwork(float bass, float mid, float treble)
{
    const double pots[3] = {bass, mid, treble};
    std::array<TK::NetworkResistor, 2 + 4 * 3> resistors{};
    std::array<TK::NetworkCapacitor, 7> capacitors{};
    std::array<TK::NetworkBuffer, 3> buffers{};
    resistors[0] = {input, plus, inputResistor};
    resistors[1] = {output, minus, feedbackResistor};
    capacitors[0] = {output, minus, feedbackCap};
    for (int k = 0; k < 3; ++k)
    {
        const Band& b = bands[k];
        const size_t r = 2 + 4 * size_t(k);
        resistors[r] = {plus, wiper(k), b.pot * pots[k]};
        resistors[r + 1] = {wiper(k), minus, b.pot * (1.0 - pots[k])};
        resistors[r + 2] = {gyrator(k), 0, b.gyratorShunt};
        resistors[r + 3] = {follower(k), terminal(k), b.inductorSeries};
        capacitors[1 + 2 * size_t(k)] = {wiper(k), terminal(k), b.seriesCap};
        capacitors[2 + 2 * size_t(k)] = {terminal(k), gyrator(k), b.gyratorCap};
        buffers[size_t(k)] = {gyrator(k), follower(k), 1.0};
    }
    return TK::nodalPortSystem<nodeCount, 7, 3>(resistors, capacitors, buffers, input,
                                                TK::NetworkPort::amplifier(output, plus, minus));
}

} // namespace QN::ZRB::FX::VN3
