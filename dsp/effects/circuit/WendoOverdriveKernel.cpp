#include "dsp/effects/circuit/WendoOverdriveKernel.h"

#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/units/NonFinite.h"

#include <algorithm>

using namespace QN::ZRB::TK;

namespace
{
const float inputGain = dbToGain(-8.0f);
const float outputGain = dbToGain(4.0f);
constexpr double bias = 4.5;

// The circuit's parts (ohms, farads): the input coupling network, the op-amp's feedback and ground leg,
// and the output network into the Level pot loaded by the next input. The Drive pot's wiper is the
// inverting input: its lower leg (1 - c) is the ground leg's resistance, its upper leg c returns the
// ground-leg capacitor to the bias in series with a resistor 470 times the pot, so the gain at high
// frequencies, 1 + Rf / ((1 - c) P), grows without bound as Drive nears its end.
constexpr double inputResistor = 470e3;
constexpr double inputCapacitor = 1e-9;
constexpr double drivePot = 10e3;
constexpr double lowerLegAtZero =
    1.000000002203008;                          // the lower leg over the pot at Drive 0, its end included
constexpr double returnToPot = 469.99070470178; // the return resistor over the Drive pot
constexpr double groundCapacitor = 1e-6;
constexpr double feedbackResistor = 47e3;
constexpr double feedbackCapacitor = 1e-9;
constexpr double outputCapacitor = 1e-6;
constexpr double outputResistor = 4.7e3;
constexpr double levelPot = 10e3;
constexpr double loadResistor = 1e6;
} // namespace

void WendoOverdriveKernel::prepare()
{
    overdriveCircuit.allocate();
    diodeTable.allocateUniform(1999, -1.0f, 1.0f);
    fillDiodeTable();
    markPrepared();
}

void WendoOverdriveKernel::release()
{
    overdriveCircuit.release();
    diodeTable.release();
    releaseBuffer();
    markReleased();
}

// Two equal diodes in series conduct for a positive voltage, a single one for a negative voltage.
void WendoOverdriveKernel::fillDiodeTable()
{
    diodeTable.setSlopes(0.0f, 0.0f);
    for (int k = 0; k < diodeTable.count; ++k)
    {
        const float x = diodeTable.entries[k].x;
        diodeTable.entries[k].y = diodeCurrent(3, 0.5f * x) - diodeCurrent(3, -x);
    }
    diodeTable.updateSlopes();
}

// The rest with no input: the coupling capacitors hold the bias, the others nothing.
void WendoOverdriveKernel::reset()
{
    clearConverters();
    overdriveCircuit.load({bias, 0.0, bias, 0.0}, {bias, 0.0}, {0.0});
}

void WendoOverdriveKernel::setSampleRate(float hz)
{
    setSampleRateValue(hz);
    updateCircuit();
}

void WendoOverdriveKernel::setOversampling(bool on)
{
    oversampling = on ? 1 : 0;
    updateCircuit();
}

void WendoOverdriveKernel::setLevel(float value)
{
    level = value;
    updateCircuit();
}

void WendoOverdriveKernel::setDrive(float value)
{
    drive = value > 0.0f ? std::min(value, 0.999f) : 0.0f;
    updateCircuit();
}

void WendoOverdriveKernel::updateCircuit()
{
    writeSystem(overdriveCircuit, drive, level);
    auto& m = overdriveCircuit;
    if (m.discretize(processingRate())) diodeTable.applySeriesResistance(float(m.k(0, 0)));
}

// States: x0 the input capacitor (op-amp input minus signal), x1 the ground-leg capacitor, x2 the
// output capacitor, x3 the feedback capacitor, across which the diodes sit. With the op-amp ideal its
// inverting input follows x0 + signal, the ground-leg current is (x0 + s - 4.5 - x1)/((1 - c) P) and
// the output is x0 + s + x3; the feedback node's balance gives Cf x3' = ig - x3/Rf - i.
void WendoOverdriveKernel::writeSystem(Circuit& m, double c, double d)
{
    const double input = 1.0 / (inputResistor * inputCapacitor);
    const double ground = 1.0 / ((lowerLegAtZero - c) * drivePot);
    const double groundReturn = 1.0 / ((returnToPot + c) * drivePot);
    const double feedback = 1.0 / feedbackResistor;
    // The Level pot's lower leg in parallel with the load, and the whole path behind the output capacitor.
    const double lowerLeg = d * levelPot * loadResistor / (d * levelPot + loadResistor);
    const double path = outputResistor + (1.0 - d) * levelPot + lowerLeg;
    const double coupling = 1.0 / (path * outputCapacitor);
    const double out = lowerLeg / path;

    m.clearSystem();
    m.a(0, 0) = -input;
    m.b(0, 0) = input;
    m.b(0, 1) = -input;
    m.a(1, 0) = ground / groundCapacitor;
    m.a(1, 1) = -(ground + groundReturn) / groundCapacitor;
    m.b(1, 0) = -ground / groundCapacitor;
    m.b(1, 1) = ground / groundCapacitor;
    m.a(2, 0) = coupling;
    m.a(2, 2) = -coupling;
    m.a(2, 3) = coupling;
    m.b(2, 1) = coupling;
    m.a(3, 0) = ground / feedbackCapacitor;
    m.a(3, 1) = -ground / feedbackCapacitor;
    m.a(3, 3) = -feedback / feedbackCapacitor;
    m.b(3, 0) = -ground / feedbackCapacitor;
    m.b(3, 1) = ground / feedbackCapacitor;
    m.c(3, 0) = -1.0 / feedbackCapacitor;
    m.d(0, 3) = 1.0;
    m.Co[0] = out;
    m.Co[2] = -out;
    m.Co[3] = out;
    m.Do[1] = out;
}

void WendoOverdriveKernel::runCircuit(float* samples, int n)
{
    overdriveCircuit.run<0b01>(
        samples, n,
        [](float s) {
            return std::array<double, 2>{bias, double(s)};
        },
        [this](double p) { return double(diodeTable.lookupNear(float(p), diodeCell)); }, {bias, 0.0});
}

void WendoOverdriveKernel::process(const float* in, float* out, int n)
{
    for (int t = 0; t < n; ++t)
        out[t] = in[t] * inputGain;
    runOversampled(out, n, [this](float* samples, int count) { runCircuit(samples, count); });
    for (int t = 0; t < n; ++t)
        out[t] *= outputGain;
    if (!overdriveCircuit.stateIsFinite())
    {
        reset();
        replaceNonFinite(out, size_t(n));
    }
}
