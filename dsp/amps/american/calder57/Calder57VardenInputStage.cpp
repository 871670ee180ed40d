/*
 * Runs the signal through a triode curve, a linear network of volume and tone pots with four
 * capacitors, and a second triode curve, all at the oversampled rate. The setters store a value
 * and rebuild the network from the nodal equations at once, while process only runs the finished
 * design. Nothing is designed until prepare has set the ready flag and a positive sample rate is
 * known. The Mode decides which of the network's two inputs the first curve drives.
 */
#include "dsp/amps/american/calder57/Calder57VardenInputStage.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/MonotoneCurve.h"
#include "dsp/blocks/filters/NodalNetwork.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// 1001 points over 8 V give steps of 0.008 V and put a point exactly on 0 V.
constexpr int curvePoints = 1001;
constexpr float curveLow = -4.0f, curveHigh = 4.0f;

// The two slopes serve twice, as the cubic's end slopes and as the table's slopes below and above
// its range, so both agree at -4 and 4 V.
struct TriodeCurve
{
    float slopeBelow, slopeAbove;
    // In ascending grid order, with the outer two at curveLow and curveHigh so that the grid stays
    // within the anchors.
    CurveAnchor anchors[11];
};

// The two triodes' plate signals (volts) against their grid signals: the known rows completed by the
// monotone cubic with the curves' end slopes.
constexpr TriodeCurve firstTriode = {-0.009536743f,
                                     -4.319191f,
                                     {{-4.0, 73.0714},
                                      {-3.0, 72.9846},
                                      {-2.0, 70.6189},
                                      {-1.0, 49.4418},
                                      {-0.2, 11.5831},
                                      {0.0, 0.000320188},
                                      {0.2, -12.2178},
                                      {1.0, -65.5492},
                                      {2.0, -99.0815},
                                      {3.0, -104.553},
                                      {4.0, -109.085}}};
constexpr TriodeCurve secondTriode = {-0.011444092f,
                                      -2.6626587f,
                                      {{-4.0, 76.3448},
                                       {-3.0, 76.2397},
                                       {-2.0, 73.4629},
                                       {-1.0, 50.6547},
                                       {-0.2, 11.7648},
                                       {0.0, -0.000327624},
                                       {0.2, -12.3749},
                                       {1.0, -66.0665},
                                       {2.0, -130.489},
                                       {3.0, -150.928},
                                       {4.0, -155.337}}};

void buildCurve(TK::TransferCurveTable& table, const TriodeCurve& curve)
{
    const auto values = toFloatTable<curvePoints>(monotoneCubic(
        curve.anchors, uniformGrid(curveLow, curveHigh, curvePoints), curve.slopeBelow, curve.slopeAbove));
    table.release();
    table.setTable(values.data(), curvePoints, curveLow, curveHigh, curve.slopeBelow, curve.slopeAbove);
}

// The volume and tone pots share one resistance, and both coupling capacitors one value.
constexpr double couplingFarads = 100e-9, treble = 520e-12, toneFarads = 4.9e-9;
constexpr double inputOhms = 22000.0, potOhms = 950000.0;

// Source columns of the nodal solve: the four capacitor voltages, then the two inputs.
enum Source
{
    micCap,
    instCap,
    trebleCap,
    toneCap,
    instIn,
    micIn,
    sources
};
} // namespace

Calder57VardenInputStage::Calder57VardenInputStage()
{
    instrumentLowpass.init();
    microphoneLowpass.init();
}

// Leaves the network undesigned: the next call of setSampleRate, setOversampling or a pot setter
// designs it, which rebuildNetwork refuses while ready is false.
void Calder57VardenInputStage::prepare()
{
    buildCurve(curve1, firstTriode);
    buildCurve(curve2, secondTriode);
    network.allocate();
    networkRun.reset();
    ready = true;
}

void Calder57VardenInputStage::release()
{
    curve1.release();
    curve2.release();
    network.release();
    for (TK::SampleBuffer* buffer : {&work, &instrumentInput, &microphoneInput})
        buffer->init();
    ready = false;
}

// Clears signal history only; curves, pot positions and the network's design stay.
void Calder57VardenInputStage::reset()
{
    networkRun.reset();
    instrumentLowpass.clearState();
    microphoneLowpass.clearState();
    rate.clear();
}

// Has no early return for an unchanged rate, because setOversampling calls it with the stored one
// to renew everything that depends on the internal rate. At 48000 Hz, code 2 gives 192000 Hz.
void Calder57VardenInputStage::setSampleRate(float fs)
{
    sampleRate = fs;
    internalRate = fs * float(1 << oversampling);
    designInputLowpasses();
    rebuildNetwork();
}

void Calder57VardenInputStage::setOversampling(int code)
{
    oversampling = code;
    setSampleRate(sampleRate);
}

void Calder57VardenInputStage::setMaxBlockSize(int n)
{
    maxBlockSize = n;
    // Four times the block covers oversampling code 2, the highest these buffers can hold: 64
    // samples become 256.
    for (TK::SampleBuffer* buffer : {&work, &instrumentInput, &microphoneInput})
        TK::allocateSampleBuffer(*buffer, 4 * n);
}

void Calder57VardenInputStage::setTone(float p)
{
    tone = p;
    rebuildNetwork();
}

void Calder57VardenInputStage::setInstVolume(float p)
{
    instVolume = p;
    rebuildNetwork();
}

void Calder57VardenInputStage::setMicVolume(float p)
{
    micVolume = p;
    rebuildNetwork();
}

void Calder57VardenInputStage::designInputLowpasses()
{
    if (internalRate <= 0.0f) return;
    // w / (s + w) by the bilinear rule, unwarped.
    TK::setOnePoleLowpass(instrumentLowpass, 5800.0f, internalRate);
    TK::setOnePoleLowpass(microphoneLowpass, 6507.8f, internalRate);
}

void Calder57VardenInputStage::rebuildNetwork()
{
    if (!ready || internalRate <= 0.0f) return;
    // The order is fixed: the continuous matrices are written, made discrete for the internal
    // rate, and then handed to the runner.
    writeNetwork(network, tone, instVolume, micVolume);
    network.discretize(double(internalRate));
    networkRun.design(network);
}

// Nodes: I and M behind the coupling capacitors, WI and WM the volume wipers, X the pots' common node
// (the output), Q and T the tone pot's ends. The capacitors fix V(I) = u0 - x1, V(M) = u1 - x0,
// V(Q) = V(WI) - x2 and V(T) = x3, which leaves three unknowns, WI (with Q), WM and X, solved once
// for every state and input.
void Calder57VardenInputStage::writeNetwork(Network& network, float tone, float instVolume, float micVolume)
{
    // The exponent is log2(10), so a tone pot at 0.5 gives 0.1 of the track. The volumes follow a
    // square law, 0.5 giving 0.25.
    const double a = double(std::pow(tone, 3.321928f));
    const double b = double(instVolume) * double(instVolume), c = double(micVolume) * double(micVolume);
    const double gIn = 1.0 / inputOhms;
    // The extra 1 ohm keeps each conductance finite at the ends of the track: at volume 0 the
    // lower part is 1 ohm and the upper 950001.
    const double gInstLow = 1.0 / (1.0 + potOhms * b), gInstHigh = 1.0 / (1.0 + potOhms * (1.0 - b));
    const double gMicLow = 1.0 / (1.0 + potOhms * c), gMicHigh = 1.0 / (1.0 + potOhms * (1.0 - c));
    // At full tone X meets the treble capacitor through 1 ohm; at zero it meets the tone capacitor
    // through 1 ohm instead.
    const double gQ = 1.0 / (1.0 + potOhms * (1.0 - a)), gT = 1.0 / (1.0 + potOhms * a);

    // Rows are the current balances at WI, WM and X; the columns hold those three unknowns, then
    // the right-hand side for each source.
    std::array<std::array<double, 3 + sources>, 3> m{};
    m[0][0] = gIn + gInstLow + gInstHigh + gQ;
    m[0][2] = -(gInstHigh + gQ);
    m[0][3 + instCap] = -gIn;
    m[0][3 + instIn] = gIn;
    m[0][3 + trebleCap] = gQ;
    m[1][1] = gIn + gMicLow + gMicHigh;
    m[1][2] = -gMicHigh;
    m[1][3 + micCap] = -gIn;
    m[1][3 + micIn] = gIn;
    m[2][0] = -(gInstHigh + gQ);
    m[2][1] = -gMicHigh;
    m[2][2] = gInstHigh + gMicHigh + gQ + gT;
    m[2][3 + trebleCap] = -gQ;
    m[2][3 + toneCap] = gT;
    // Cleared before the solve, so a failed elimination leaves an empty system and not the
    // previous one.
    network.clearSystem();
    if (!TK::eliminateNodal<3>(m)) return;

    // By superposition, each pass sets one source to 1 and the rest to 0. The result is a column
    // of A and C for a capacitor, or of B and D for an input.
    for (int j = 0; j < sources; ++j)
    {
        const auto unit = [j](int source) { return j == source ? 1.0 : 0.0; };
        const double wi = m[0][size_t(3 + j)] / m[0][0];
        const double wm = m[1][size_t(3 + j)] / m[1][1];
        const double x = m[2][size_t(3 + j)] / m[2][2];
        const double vI = unit(instIn) - unit(instCap), vM = unit(micIn) - unit(micCap);
        // Each capacitor's current over its capacitance, in the order of Source, where the
        // microphone's capacitor precedes the instrument's although the inputs run the other way
        // round.
        const double derivative[4] = {gIn * (vM - wm) / couplingFarads, gIn * (vI - wi) / couplingFarads,
                                      gQ * (wi - unit(trebleCap) - x) / treble,
                                      gT * (x - unit(toneCap)) / toneFarads};
        for (int r = 0; r < 4; ++r)
            (j < 4 ? network.a(r, j) : network.b(r, j - 4)) = derivative[r];
        (j < 4 ? network.c(j) : network.d(j - 4)) = x;
    }
}

// n must not exceed the size given to setMaxBlockSize. One buffer is tested for all three, as they
// are allocated and freed together; if the test fails, the samples pass unchanged.
void Calder57VardenInputStage::process(float* samples, int n)
{
    if (n < 1 || !ready || !instrumentInput.data) return;
    rate.process(samples, work.data.get(), n, oversampling,
                 [this](float* block, int count) { runCurvesAndNetwork(block, count); });
}

void Calder57VardenInputStage::runCurvesAndNetwork(float* samples, int m)
{
    curve1.process(samples, samples, m);
    if (mode == 0 || mode == 1)
        // The input the Mode does not select gets nothing.
        networkRun.processOne(mode, samples, instrumentInput.data.get(), m);
    else
    {
        // Both inputs through their low-passes, or (a Mode outside 0..2) neither driven.
        float* instrument = instrumentInput.data.get();
        float* microphone = microphoneInput.data.get();
        if (mode == 2)
        {
            // Both filters read samples before the network writes its output there.
            instrumentLowpass.process(samples, instrument, m);
            microphoneLowpass.process(samples, microphone, m);
        }
        else
        {
            // The network still runs on silence, so its capacitors discharge instead of holding
            // their voltages.
            std::fill(instrument, instrument + m, 0.0f);
            std::fill(microphone, microphone + m, 0.0f);
        }
        networkRun.process(instrument, microphone, samples, microphone, m);
    }
    curve2.process(samples, samples, m);
}

} // namespace QN::ZRB::FX::VN3
