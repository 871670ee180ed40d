#include "dsp/amps/british-crunch/sj50/SJ50Kernel.h"

#include "dsp/amps/british-crunch/CircuitDcPoint.h"

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/InputLimit.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr int preampChunk = 64;
constexpr float inputScale = 0.8836f, interstage = 0.94f, leadScale = 0.75f, outputGain = 0.0095f;
// The port voltages the gain stages' tables span: from past cut-off to well into grid current (in fine
// steps across both bends), over the plate's swing below its supply; within half a fine step of the rest
// the stages solve.
constexpr TriodePortAxes gainStagePorts{-16.0, -8.0, 8.0, 24.0, 0.1, 0.5, 240.0, 290.0, 1.0, 0.05};

float preGainTaperOf(float v)
{
    return std::pow(std::clamp(v, 0.001f, 0.99f), 4.23f);
}

template <typename Design> void setFirstOrder(TK::FirstOrderSection& section, Design design)
{
    float b[2], a[1];
    design(b, a);
    section.setCoefficients(b, a);
}

// Full Newton steps on the currents i at the open port voltages v while they lower the merit: the
// solution to its rounding, where the solver stops within its tolerance in amperes.
template <typename Stage>
void polish(const Stage& stage, const std::array<double, 2>& v, const std::array<double, 4>& k,
            std::array<double, 2>& i)
{
    for (int step = 0; step < 4; ++step)
    {
        const TriodeSolver::Residual at(stage.solver, v, k, i, stage.gridOffset);
        const std::array<double, 2> d = TriodeSolver::NewtonStep(at, k).d;
        const std::array<double, 2> next{i[0] + d[0], i[1] + d[1]};
        if (!(TriodeSolver::Residual(stage.solver, v, k, next, stage.gridOffset).merit() < at.merit())) return;
        i = next;
    }
}

// A triode stage's DC operating point at the inputs u, its currents solved from a conducting start and
// polished: a stage settles its currents in volts at its ports, and from a rest only within the solver's
// tolerance silence would move it (the stage is discretised again afterwards).
template <typename Stage, int N = Stage::Circuit::order>
SJ50Rest<N> operatingPoint(Stage& stage, const std::array<double, 2>& u)
{
    stage.circuit.i[0] = 0.0;
    stage.circuit.i[1] = 1e-3;
    settleCircuitAtDc(stage.circuit, u,
                      [&stage](const std::array<double, 2>& vOpen, const std::array<double, 4>& k,
                               std::array<double, 2>& currents)
                      {
                          for (int round = 0; round < 10; ++round)
                              if (stage.solver.solve(vOpen, k, currents, stage.gridOffset) <= 1) break;
                          polish(stage, vOpen, k, currents);
                      });
    SJ50Rest<N> rest;
    std::copy_n(stage.circuit.x, N, rest.x.begin());
    rest.u = u;
    std::copy_n(stage.circuit.i, 2, rest.i.begin());
    return rest;
}

template <typename Stage, int N> void load(Stage& stage, const SJ50Rest<N>& rest)
{
    if (!stage.circuit.isReady()) return;
    std::copy(rest.x.begin(), rest.x.end(), stage.circuit.x);
    std::copy(rest.u.begin(), rest.u.end(), stage.circuit.uPrev);
    std::copy(rest.i.begin(), rest.i.end(), stage.circuit.i);
}

template <typename Stage, int N> void departFrom(Stage& stage, const SJ50Rest<N>& rest)
{
    stage.departFrom(rest.u, rest.i);
}

template <typename Stage, int N> double restOutput(const Stage& stage, const SJ50Rest<N>& rest)
{
    const auto& c = stage.circuit;
    double y = 0.0;
    for (int r = 0; r < N; ++r)
        y += c.Co[r] * rest.x[size_t(r)];
    for (int k = 0; k < 2; ++k)
        y += c.Do[k] * rest.u[size_t(k)] + c.Fo[k] * rest.i[size_t(k)];
    return y;
}
} // namespace

SJ50Kernel::SJ50Kernel()
{
    leadInput.gridOffset = 0.0;
    cleanInput.gridOffset = 0.0;
    outputHighpass.init();
    powerInput.init();
}

void SJ50Kernel::buildTables()
{
    leadInput.allocate();
    cleanInput.allocate();
    second.allocate();
    third.allocate();
    fourth.allocate();
    toneDriver.allocate();
    power.allocate();
    for (auto* tables : {&secondPorts, &thirdPorts, &fourthPorts})
        for (TriodePortTable& t : *tables)
            t.allocate(gainStagePorts);
    for (TriodePortTable& t : tonePorts)
        t.allocate(sj50ToneStagePorts);
}

void SJ50Kernel::freeTables()
{
    leadInput.release();
    cleanInput.release();
    second.release();
    third.release();
    fourth.release();
    toneDriver.release();
    power.release();
    for (auto* tables : {&secondPorts, &thirdPorts, &fourthPorts, &tonePorts})
        for (TriodePortTable& t : *tables)
            t.release();
}

double SJ50Kernel::presenceOhms() const
{
    return (1.0 - double(presence)) * 10000.0 + 1.0;
}

double SJ50Kernel::resonanceOhms() const
{
    return double(resonance) * 1000000.0 + 1.0;
}

void SJ50Kernel::designStages()
{
    writeSJ50ThirdStage(third.circuit);
    writeSJ50FourthStage(fourth.circuit);
    computeRests();
    buildLeadInput();
    buildCleanInput();
    third.discretize(preampRate());
    fourth.discretize(preampRate());
    tabulateGainStages();
    buildSecondStage();
    buildToneStage();
    const float fs = sampleRate(), powerRate = oversampled() ? 2.0f * fs : fs;
    setFirstOrder(outputHighpass, [fs](float* b, float* a) { TK::designOnePoleHighpass(b, a, 0.9f, 11.0f, fs); });
    setFirstOrder(powerInput, [powerRate](float* b, float* a)
                  { TK::designOnePoleHighShelfMidpoint(b, a, -12.0f, 2.5f, 15000.0f, powerRate); });
    buildPowerStage();
    clearState();
}

// The operating points, found on the circuits as the tables give them so that a chain at rest stays
// there: each input stage at no signal, each later stage on 0.94 times the rest output of the one
// before, for each channel; the output section at its DC point. No control carries DC, so each circuit
// is solved at one fixed setting of its controls: the rests are the same whatever the knobs were when
// the rate was set. The stages are rebuilt at their controls afterwards.
void SJ50Kernel::computeRests()
{
    constexpr double middle = 0.5;
    writeSJ50LeadInput(leadInput.circuit, middle);
    writeSJ50CleanInput(cleanInput.circuit, {middle, middle, false, false});
    writeSJ50ToneStage(toneDriver.circuit, middle, middle, middle);
    leadRest = operatingPoint(leadInput, {0.0, sj50InputSupply});
    cleanRest = operatingPoint(cleanInput, {0.0, sj50InputSupply});
    chainRest[lead] = chainBehind(leadInput, leadRest, lead);
    chainRest[clean] = chainBehind(cleanInput, cleanRest, clean);
    writeSJ50PowerStage(power.circuit(), 1.0 + 10000.0 * middle, 1.0 + 1e6 * middle);
    power.findRest();
    departFrom(leadInput, leadRest);
    departFrom(cleanInput, cleanRest);
}

// Writes the second stage for channel ch (the owner writes it back for the channel playing).
template <typename InputStage, int N>
SJ50Kernel::ChainRest SJ50Kernel::chainBehind(const InputStage& input, const SJ50Rest<N>& rest, int ch)
{
    const double k = double(interstage);
    ChainRest chain;
    writeSJ50SecondStage(second.circuit, ch == lead);
    chain.second = operatingPoint(second, {k * restOutput(input, rest), sj50InputSupply});
    chain.third = operatingPoint(third, {k * restOutput(second, chain.second), sj50StageSupply});
    chain.fourth = operatingPoint(fourth, {k * restOutput(third, chain.third), sj50StageSupply});
    chain.tone = operatingPoint(toneDriver, {k * restOutput(fourth, chain.fourth), sj50StageSupply});
    return chain;
}

void SJ50Kernel::clearState()
{
    preampRate2x.clear();
    powerRate2x.clear();
    restInputStage(lead);
    restInputStage(clean);
    restSecondAndThird();
    load(fourth, chainRest[size_t(active)].fourth);
    load(toneDriver, chainRest[size_t(active)].tone);
    power.loadRest();
    outputHighpass.clearState();
    powerInput.clearState();
}

void SJ50Kernel::buildLeadInput()
{
    if (!designed()) return;
    writeSJ50LeadInput(leadInput.circuit, double(preGain[lead]));
    leadInput.discretize(preampRate());
}

void SJ50Kernel::buildCleanInput()
{
    if (!designed()) return;
    writeSJ50CleanInput(cleanInput.circuit, {double(preGain[clean]), double(preGain[lead]), bright, crunch});
    cleanInput.discretize(preampRate());
}

void SJ50Kernel::buildSecondStage()
{
    if (!designed()) return;
    writeSJ50SecondStage(second.circuit, active == lead);
    second.discretize(preampRate());
    // The gain stages' rests behind this channel.
    departFrom(second, chainRest[size_t(active)].second);
    departFrom(third, chainRest[size_t(active)].third);
    departFrom(fourth, chainRest[size_t(active)].fourth);
    second.ports = &secondPorts[size_t(active)];
    third.ports = &thirdPorts[size_t(active)];
    fourth.ports = &fourthPorts[size_t(active)];
    toneDriver.ports = &tonePorts[size_t(active)];
}

// Each channel's gain stages, tabulated about that channel's rests; the tone stage at the middle of its
// controls, where the rests were found (buildToneStage writes it at its controls afterwards).
void SJ50Kernel::tabulateGainStages()
{
    constexpr double middle = 0.5;
    writeSJ50ToneStage(toneDriver.circuit, middle, middle, middle);
    toneDriver.discretize(preampRate());
    for (int ch : {clean, lead})
    {
        const ChainRest& rest = chainRest[size_t(ch)];
        writeSJ50SecondStage(second.circuit, ch == lead);
        second.discretize(preampRate());
        second.tabulate(secondPorts[size_t(ch)], rest.second.x, rest.second.u, rest.second.i);
        third.tabulate(thirdPorts[size_t(ch)], rest.third.x, rest.third.u, rest.third.i);
        fourth.tabulate(fourthPorts[size_t(ch)], rest.fourth.x, rest.fourth.u, rest.fourth.i);
        toneDriver.tabulate(tonePorts[size_t(ch)], rest.tone.x, rest.tone.u, rest.tone.i);
    }
}

void SJ50Kernel::buildToneStage()
{
    if (!designed()) return;
    const double t = std::clamp(double(tone.treble), 0.001, 0.999);
    const double m = std::clamp(double(tone.mid), 0.001, 0.999);
    const double b = std::clamp(std::pow(double(tone.bass), 4.23), 0.001, 0.999);
    writeSJ50ToneStage(toneDriver.circuit, t, m, b);
    toneDriver.discretize(preampRate());
}

void SJ50Kernel::buildPowerStage()
{
    if (!designed()) return;
    writeSJ50PowerStage(power.circuit(), presenceOhms(), resonanceOhms());
    power.discretize(oversampled() ? 2.0 * sampleRate() : double(sampleRate()));
}

void SJ50Kernel::restInputStage(int ch)
{
    if (ch == lead)
        load(leadInput, leadRest);
    else
        load(cleanInput, cleanRest);
}

void SJ50Kernel::restSecondAndThird()
{
    load(second, chainRest[size_t(active)].second);
    load(third, chainRest[size_t(active)].third);
}

void SJ50Kernel::setChannel(float v)
{
    const int ch = v != 0.0f ? lead : clean;
    if (ch != active) applyTone(memory[size_t(ch)]);
    selectChannel(ch);
}

void SJ50Kernel::selectChannel(int ch)
{
    active = ch;
    buildSecondStage();
    restInputStage(ch);
    restSecondAndThird();
}

void SJ50Kernel::applyTone(const Tone& t)
{
    tone = t;
    buildToneStage();
}

void SJ50Kernel::setToneValue(int ch, float Tone::*value, float v)
{
    memory[size_t(ch)].*value = v;
    if (ch != active) return;
    tone.*value = v;
    buildToneStage();
}

void SJ50Kernel::setCleanPreGain(float v)
{
    preGain[clean] = preGainTaperOf(v);
    buildCleanInput();
}

// The clean input stage's circuit holds both Pre Gain pots.
void SJ50Kernel::setLeadPreGain(float v)
{
    preGain[lead] = preGainTaperOf(v);
    buildLeadInput();
    buildCleanInput();
}

void SJ50Kernel::setCleanPostGain(float v)
{
    postGain[clean] = std::pow(v, 2.2f);
}

void SJ50Kernel::setLeadPostGain(float v)
{
    postGain[lead] = std::pow(v, 2.2f);
}

void SJ50Kernel::setBright(float v)
{
    bright = v != 0.0f;
    buildCleanInput();
}

void SJ50Kernel::setCrunch(float v)
{
    crunch = v != 0.0f;
    buildCleanInput();
}

void SJ50Kernel::setPresence(float v)
{
    presence = v;
    buildPowerStage();
}

void SJ50Kernel::setResonance(float v)
{
    resonance = std::pow(std::clamp(v, 0.01f, 0.99f), 4.22f);
    buildPowerStage();
}

// The stages step a chunk of samples together, each a sample behind the one before it (none feeds back
// into the one before it): a sample of the loop carries every stage's chain, and none waits for another's.
template <typename InputStage>
[[gnu::always_inline]] inline void SJ50Kernel::runPreamp(InputStage& input, float* x, int n)
{
    auto first = input.run(sj50InputSupply);
    auto r2 = second.run(sj50InputSupply);
    auto r3 = third.run(sj50StageSupply);
    auto r4 = fourth.run(sj50StageSupply);
    auto r5 = toneDriver.run(sj50StageSupply);
    const double k = double(interstage);
    std::array<double, preampChunk> y;
    // Stage s steps sample t - s of the chunk at turn t, its input in y[t - s] and its output into it, scaled
    // by its gain (stage 0 is the input stage). The loop is bound by the stages' chains from one sample's
    // currents to the next, which are independent of each other within a turn: a turn takes the steps in
    // three phases, each over every stage (the port voltages the linear steps predict, the currents there,
    // the outputs), so that the chains lie side by side. The input stage's solve, the longest chain (it
    // solves every sample), goes last in its phase and its output last in theirs: of the orders measured,
    // that overlaps the chains best. Only the first and the last turns of a chunk leave stages out; the
    // turns between them step every stage without asking.
    const auto wave = [&y](int count, const std::array<double, 5>& gain, auto& head, auto&... stage)
        __attribute__((always_inline))
    {
        constexpr int depth = 1 + int(sizeof...(stage));
        const auto turn = [&](int t, bool edge) __attribute__((always_inline))
        {
            const auto steps = [&](int s) { return !edge || (t - s >= 0 && t - s < count); };
            if (steps(0)) head.predict(y[size_t(t)]);
            int s = 1;
            ((steps(s) ? stage.predict(y[size_t(t - s)]) : void(), ++s), ...);
            s = 1;
            ((steps(s) ? stage.solve() : void(), ++s), ...);
            if (steps(0)) head.solve();
            s = 1;
            ((steps(s) ? void(y[size_t(t - s)] = gain[size_t(s)] * stage.complete()) : void(), ++s), ...);
            if (steps(0)) y[size_t(t)] = gain[0] * head.complete();
        };
        for (int t = 0; t < count + depth - 1; ++t)
        {
            if (t == depth - 1)
                for (; t < count; ++t)
                    turn(t, false);
            if (t < count + depth - 1) turn(t, true);
        }
    };
    for (int from = 0; from < n; from += preampChunk)
    {
        const int count = std::min(preampChunk, n - from);
        float* chunk = x + from;
        for (int t = 0; t < count; ++t)
            y[size_t(t)] = double(inputScale * chunk[t]);
        wave(count, {k, k, k, k, 1.0}, first, r2, r3, r4, r5);
        for (int t = 0; t < count; ++t)
            chunk[t] = float(y[size_t(t)]);
    }
    input.keep(first);
    second.keep(r2);
    third.keep(r3);
    fourth.keep(r4);
    toneDriver.keep(r5);
}

// The modes' steps want the wide vector units where there are any.
VANTOR_UNFUSED_CLONE void SJ50Kernel::runChannel(float* x, int n)
{
    if (active == lead)
        runPreamp(leadInput, x, n);
    else
        runPreamp(cleanInput, x, n);
}

void SJ50Kernel::processPreamp(const float* in, float* out, int n)
{
    std::copy(in, in + n, out);
    TK::limitInput(out, n);
    preampRate2x.process(out, workBuffer(), n, oversampled() ? 1 : 0,
                         [this](float* x, int count) { runChannel(x, count); });
    const float scale = (active == lead || crunch ? leadScale : 1.0f) * postGain[size_t(active)];
    applyBlockGain(out, n, scale);
    outputHighpass.process(out, out, n);
}

void SJ50Kernel::processPowerAmp(float* samples, int n)
{
    powerRate2x.process(samples, workBuffer(), n, oversampled() ? 1 : 0,
                        [this](float* x, int count)
                        {
                            powerInput.process(x, x, count);
                            power.process(x, count);
                        });
    applyBlockGain(samples, n, outputGain);
}

} // namespace QN::ZRB::FX::VN3
