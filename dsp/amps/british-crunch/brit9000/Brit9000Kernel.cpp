/*
 * Turns one block of samples at a time into the sound of a preamp and a power amp, using filters,
 * shared device curves and small circuits solved per sample. Tables are built first, then the
 * stages are designed from the stored knob values, and a reset puts circuits and supply at their
 * operating points; a later knob change redesigns just the stages that depend on it. The two
 * preamp circuits can also be designed ahead on the main thread, which learns through atomics what
 * the audio thread last reset to and the rate it runs at.
 */
#include "dsp/amps/british-crunch/brit9000/Brit9000Kernel.h"

#include "dsp/amps/british-crunch/brit9000/Brit9000Curves.h"
#include "dsp/amps/british-crunch/brit9000/Brit9000Networks.h"
#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionCopies.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/ShortChainSectionRun.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// Applied after the tone stack and divided out again in processPowerAmp, so it sets the level
// between the two halves but not the overall gain.
const float preampTrim = TK::dbToGain(-36.0f);
// Select 0 takes this drop with its input network and lowPowerLift after the output stage. The two
// cancel for small signals, but the output curve in between sees the lower drive.
const float lowPowerDrop = TK::dbToGain(-11.0f);
const float lowPowerLift = TK::dbToGain(11.0f);
const float networkGain = TK::dbToGain(15.0f) / 29.0f;
const float outputGain = TK::dbToGain(-9.0f) / 22.0f;
// A knob at 0.5 gives 0.5^3.321928 = 0.1, and 0 and 1 map to themselves. The float form serves
// Volume, the double form the circuit element values.
constexpr float logTaper = 3.321928f;
constexpr double logTaperD = 3.3219281;

// The supply: the reservoir, the choke's node and the screen node; the supply source and both tube
// currents in, the rectifier diodes as the port.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {{0, 0, -100.0f}, {0, 1, 100.0f}, {1, 0, 200.0f},
                                                    {1, 1, -202.0f}, {1, 2, 2.0f},   {2, 1, 2.0f},
                                                    {2, 2, -2.0f}};
// Column 1 draws the first tube current from the reservoir and column 2 the second from the
// choke's node. Column 0, the source voltage, has no entry: it acts on the states through the
// diode port alone.
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -10000.0f}, {1, 2, -20000.0f}};
// The curves are fitted with negative rest currents (-0.194734 for Select 1) while the rest states
// below hold them as positive draws, hence the current scales of -1.
constexpr DiodeSupplyPowerStage::Numbers supply{.a = supplyA,
                                                .b = supplyB,
                                                .e = {10000.0f, 0.0f, 0.0f},
                                                .f = {-1.0f, 0.0f, 0.0f},
                                                .g = {1.0f, 0.0f, 0.0f},
                                                .h = -50.0f,
                                                .supplyVoltage = 577.72205f,
                                                .currentScale1 = -1.0f,
                                                .currentScale2 = -1.0f};

DiodeSupplyPowerStage::RestState supplyRest(int select)
{
    // The last number is the diode current at rest, which has to feed both tube currents: 0.194734
    // + 0.00039999 = 0.195134. Select 0 draws no second current, so there it equals the first.
    if (select == 1) return {{470.0f, 468.0f, 468.0f}, {577.72205f, 0.194734f, 0.00039999f}, 0.195134f};
    if (select == 0) return {{470.0f, 470.0f, 470.0f}, {577.72205f, 0.2005077f, 0.0f}, 0.2005077f};
    return {};
}

// Power Select 1 reads the second node voltage from the supply and draws the second current from it;
// any other position holds the table's second input at 468 V and draws nothing there.
DiodeSupplyPowerStage::Reading supplyReading(int select)
{
    if (select == 1) return {};
    // 468 V is the last point of powerAxis2, so the held input sits on a stored curve and not
    // between two.
    return {.secondState = -1, .secondConstant = 468.0f, .drawsSecondCurrent = false};
}

void buildStageTable(SolvedNonlinearityTable& table, const PowerTubeCurves& curves)
{
    // Just pointers are gathered here. They lead into Brit9000Curves::shared(), which lives until
    // the process ends.
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = curves.curve(o, c);
    table.build(curves.points, out[0], out[1], out[2], Brit9000Curves::powerAxis1.data(),
                Brit9000Curves::powerAxis2.data(), Brit9000Curves::driveLo, Brit9000Curves::driveHi);
}

template <typename Design> void setFirstOrder(TK::FirstOrderSection& section, Design design)
{
    float b[2], a[1];
    design(b, a);
    section.setCoefficients(b, a);
}
} // namespace

Brit9000Kernel::Brit9000Kernel() : power(supply)
{
    for (TK::FirstOrderSection* f : {&inputLowpass, &inputHighpass, &shelf1, &shelf2})
        f->init();
}

void Brit9000Kernel::buildTables()
{
    const Brit9000Curves& c = Brit9000Curves::shared();
    using C = Brit9000Curves;
    // Each curve is released before it is set, so building again starts from empty tables. The
    // 5001 points over -8 to 12 lie 0.004 apart; beyond the upper end the curve goes on with its
    // own slope.
    stageCurve1.release();
    stageCurve1.setTable(c.stage1.data(), C::stagePoints, C::stageLo, C::stageHi, 0.0f, C::stage1SlopeAbove);
    stageCurve2.release();
    stageCurve2.setTable(c.stage2.data(), C::stagePoints, C::stageLo, C::stageHi, 0.0f, C::stage2SlopeAbove);
    // The tags compare knobs and rates and know nothing of the tables, so designs made with
    // earlier points are forgotten before the devices are filled. Every set of circuits gets the
    // points, because designCircuits finds the rest point from the set's own triode device.
    circuits.forget();
    circuits.each(
        [&c](PreampCircuits& pc)
        {
            pc.triode.allocate();
            pc.triode.device().setPoints(c.triode.data(), C::triodePoints, C::triodeSlopes);
            pc.clip.allocate();
            pc.clip.device().setUniformValues(c.clip.data(), C::clipPoints, C::clipLo, C::clipHi,
                                              C::clipEndSlope, C::clipEndSlope);
        });
    // The main thread's copies restart from the values in use, so that preparing one knob pairs it
    // with the right value of the other.
    preparedKnobs = {preamp, gain};
    toneStack.allocate();
    inputNetwork1.allocate();
    inputNetwork2.allocate();
    buildStageTable(stageTable1, c.power1);
    buildStageTable(stageTable0, c.power0);
    power.allocate();
    power.diodeTable().allocateUniform(C::supplyPoints, C::supplyLo, C::supplyHi);
    TK::fillHalfVoltageDiodeCurve(power.diodeTable(), 0.0f, 0.0f);
    curve1.release();
    // With three points on each supply axis, curve 8 is the corner where both are highest, 470 V
    // and 468 V. The plain curve is thus the output at a full, unmoving supply.
    curve1.setTable(c.power1.curve(0, 8), C::powerPoints, C::driveLo, C::driveHi, 0.0f, 0.0f);
    curve0.release();
    curve0.setTable(c.power0.curve(0, 8), C::powerPoints, C::driveLo, C::driveHi, 0.0f, 0.0f);
}

void Brit9000Kernel::freeTables()
{
    for (TK::TransferCurveTable* t : {&stageCurve1, &stageCurve2, &curve1, &curve0})
        t->release();
    circuits.each(
        [](PreampCircuits& pc)
        {
            pc.triode.release();
            pc.clip.release();
        });
    circuits.forget();
    toneStack.release();
    inputNetwork1.release();
    inputNetwork2.release();
    stageTable1.release();
    stageTable0.release();
    power.release();
}

void Brit9000Kernel::designStages()
{
    designInputFilters();
    designToneStack();
    designPowerAmpInput();
    designPowerAmp();
    // The clipping circuit is included because its discretization depends on the rate as well as
    // on Gain.
    useCircuits(true);
}

void Brit9000Kernel::designInputFilters()
{
    const float fs = sampleRate();
    // The two pass filters get prewarped corners, while the shelves get their frequencies as they
    // stand.
    setFirstOrder(inputLowpass, [fs](float* b, float* a)
                  { TK::designOnePoleLowpass(b, a, 1.0f, TK::prewarpFrequency(14000.0f, fs), fs); });
    setFirstOrder(inputHighpass, [fs](float* b, float* a)
                  { TK::designOnePoleHighpass(b, a, 1.0f, TK::prewarpFrequency(10.0f, fs), fs); });
    setFirstOrder(shelf1, [fs](float* b, float* a) { TK::designOnePoleHighShelf(b, a, 1.0f, 7.0f, 170.0f, fs); });
    setFirstOrder(shelf2, [fs](float* b, float* a) { TK::designOnePoleHighShelf(b, a, 1.0f, -1.5f, 5400.0f, fs); });
}

void Brit9000Kernel::designToneStack()
{
    // A knob may be set before there are tables or a rate. Its value is already stored by then,
    // and designStages reads it later.
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    discretizeInto(toneStack, brit9000ToneStack(bass, middle, treble), sampleRate());
}

void Brit9000Kernel::designPowerAmpInput()
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    // One network is designed at a time, and the two-sample weights follow it. Any position but 1
    // takes the second network, as the branch in processPowerAmp does, so weights and network stay
    // a pair.
    TK::StateSpaceFilter10d& network = select == 1 ? inputNetwork1 : inputNetwork2;
    discretizeInto(network, brit9000PowerInput(select, presence), sampleRate());
    inputNetworkSteps.design(network);
}

void Brit9000Kernel::designPowerAmp()
{
    power.setRestState(supplyRest(select));
    power.design(powerAmpRate());
}

// The circuits for the knobs; the clipping circuit only where clipToo (it follows Gain alone).
void Brit9000Kernel::designCircuits(PreampCircuits& c, const CircuitKnobs& knobs, bool clipToo)
{
    // Both circuits take the same tapered Gain, since each holds one leg of that pot. Preamp
    // enters the triode circuit alone. Passing clipToo as false is therefore right just where the
    // clipping circuit already stands for the same Gain and rate.
    const double g = std::pow(double(knobs.gain), logTaperD);
    writeBrit9000TriodeCircuit(c.triode.circuit(), knobs.preamp, g);
    c.triode.discretize(knobs.rate, brit9000TriodeHeld, brit9000PlateReference());
    c.rest = brit9000RestPoint(c.triode.device(), knobs.preamp);
    if (clipToo)
    {
        writeBrit9000ClipCircuit(c.clip.circuit(), g);
        c.clip.discretize(knobs.rate, brit9000ClipHeld);
    }
    c.knobs = knobs;
}

// The circuits in use made those for the knobs: taken as prepared, with the running state carried over,
// or designed in place.
void Brit9000Kernel::useCircuits(bool clipToo)
{
    if (!isPrepared() || sampleRate() <= 0.0f) return;
    // The circuits are solved at the rate at which runCircuits is called, four times the base rate
    // with preamp oversampling.
    const CircuitKnobs knobs{preamp, gain, preampOversampling() ? 4.0 * sampleRate() : sampleRate()};
    // A prepared set fits if it was made for these knobs and also starts from the same last reset;
    // knobs alone would not do, as the state's reference would differ.
    circuits.use(
        {knobs, rested}, [&knobs, clipToo](PreampCircuits& c) { designCircuits(c, knobs, clipToo); },
        [](PreampCircuits& next, const PreampCircuits& previous)
        {
            // For a design made in place both names mean the same set, which already holds its
            // running state.
            if (&next == &previous) return;
            next.triode.circuit().takePointOf(previous.triode.circuit());
            next.clip.circuit().takePointOf(previous.clip.circuit());
        });
    publishedRate.store(knobs.rate, std::memory_order_relaxed);
}

// The audio thread stores these values, and an atomic that fell back on a lock could make it wait.
static_assert(std::atomic<float>::is_always_lock_free && std::atomic<double>::is_always_lock_free);

void Brit9000Kernel::publishCircuits()
{
    // The three stores are separate, so the main thread may read a mix of an old and a new reset.
    // The tag then differs from the audio thread's `rested`, and the circuits are designed in
    // place instead.
    restedPreamp.store(rested.preamp, std::memory_order_relaxed);
    restedGain.store(rested.gain, std::memory_order_relaxed);
    restedRate.store(rested.rate, std::memory_order_relaxed);
}

void Brit9000Kernel::prepareKnob(void (Brit9000Kernel::*set)(float), float x)
{
    // Only Preamp and Gain shape these circuits; for any other setter there is nothing to design
    // ahead.
    if (set == &Brit9000Kernel::setPreamp)
        preparedKnobs.preamp = x;
    else if (set == &Brit9000Kernel::setGain)
        preparedKnobs.gain = x;
    else
        return;
    const CircuitKnobs from{restedPreamp.load(std::memory_order_relaxed),
                            restedGain.load(std::memory_order_relaxed),
                            restedRate.load(std::memory_order_relaxed)};
    const CircuitKnobs knobs{preparedKnobs.preamp, preparedKnobs.gain,
                             publishedRate.load(std::memory_order_relaxed)};
    // The rates are 0 until the audio thread has designed and reset the circuits once, and before
    // that there is no reference to prepare from.
    if (!isPrepared() || !(from.rate > 0.0) || !(knobs.rate > 0.0)) return;
    circuits.prepare({knobs, from},
                     [&](PreampCircuits& c)
                     {
                         // Repeats what the audio thread went through: design as at the last
                         // reset, load that rest, rebase, then design for the new knobs without
                         // another rebase. With a reset at Gain 0.5 and a turn to 0.7, the state
                         // stays measured from the rest at 0.5, so the running state can be
                         // carried over. Rebasing after the second design would shift that
                         // reference.
                         designCircuits(c, from, true);
                         loadBrit9000Rest(c.rest, c.triode.circuit(), c.clip.circuit());
                         c.triode.rebase();
                         c.clip.rebase();
                         designCircuits(c, knobs, true);
                     });
}

void Brit9000Kernel::applyOversampling()
{
    if (isPrepared() && sampleRate() > 0.0f)
    {
        useCircuits(true);
        designPowerAmp();
    }
    // The preamp's converters stand idle while its oversampling is off, so on switching on they
    // would replay samples from their last use.
    if (preampOversampling()) clearPreampConverters();
    if (powerAmpOversampling()) powerRate.clear();
}

void Brit9000Kernel::clearPreampConverters()
{
    stage1Rate.clear();
    circuitRate.clear();
    stage2Rate.clear();
}

void Brit9000Kernel::clearState()
{
    for (TK::FirstOrderSection* f : {&inputLowpass, &inputHighpass, &shelf1, &shelf2})
        f->clearState();
    toneStack.resetState();
    inputNetwork1.resetState();
    inputNetwork2.resetState();
    // The circuits and the supply go back to their operating points, not to zero as the linear
    // filters do.
    resetCircuits();
    resetSupply();
    clearPreampConverters();
    powerRate.clear();
}

void Brit9000Kernel::resetCircuits()
{
    PreampCircuits& c = circuits.current();
    loadBrit9000Rest(c.rest, c.triode.circuit(), c.clip.circuit());
    c.triode.rebase();
    c.clip.rebase();
    // Taken from the set itself, because the tag must name the design whose rest was just loaded.
    rested = c.knobs;
    publishCircuits();
}

void Brit9000Kernel::resetSupply()
{
    // The rest state is set again because Power Select may have changed since designPowerAmp; the
    // supply's matrices are the same for both positions.
    power.setRestState(supplyRest(select));
    power.loadRestState();
}

void Brit9000Kernel::setVolume(float v)
{
    volumeGain = std::pow(v, logTaper);
}

void Brit9000Kernel::setPreamp(float x)
{
    preamp = x;
    useCircuits(false);
}

void Brit9000Kernel::setGain(float x)
{
    gain = x;
    useCircuits(true);
}

void Brit9000Kernel::setBass(float x)
{
    bass = x;
    designToneStack();
}

void Brit9000Kernel::setMiddle(float x)
{
    middle = x;
    designToneStack();
}

void Brit9000Kernel::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void Brit9000Kernel::setPresence(float x)
{
    presence = x;
    designPowerAmpInput();
}

void Brit9000Kernel::setPowerSelect(float x)
{
    select = int(x);
    if (select == 0 || select == 1) activeTable = select == 1 ? &stageTable1 : &stageTable0;
    // The network now picked may date from an older Presence or rate, as changes reach just the
    // selected one, so it is designed anew before use.
    designPowerAmpInput();
    resetSupply();
}

void Brit9000Kernel::processPreamp(const float* in, float* out, int n)
{
    if (preampOversampling())
    {
        processOversampledPreamp(in, out, n);
        return;
    }
    TK::GainStep input{inputGain};
    TK::processInSeries(in, out, n, input, inputLowpass, inputHighpass);
    stageCurve1.process(out, out, n);
    TK::processInSeries(out, out, n, shelf1, shelf2);
    runCircuits(out, n);
    stageCurve2.process(out, out, n);
    auto tone = toneStack.stepper();
    TK::GainStep trim{preampTrim};
    TK::processInSeries(out, out, n, tone, trim);
    // The stepper runs on its own state, which must be handed back, or the next block would
    // continue from the old one.
    toneStack.keep(tone);
}

// The same at four times the rate, each stage curve's base-rate filters run beside its interpolation
// (those before it) and its decimation (those after it), so that their recursions overlap; the curves
// take eight raised values at a time.
VANTOR_LATENCY_BOUND void Brit9000Kernel::processOversampledPreamp(const float* in, float* out, int n)
{
    const auto curve = [](const TK::TransferCurveTable& table)
    { return [&table](auto x) { return table.lookup(x); }; };
    // The stages below work in place on the output buffer.
    std::copy_n(in, n, out);
    TK::ShortChainFirstOrderRun lowpass(inputLowpass), highpass(inputHighpass), first(shelf1), second(shelf2);
    stage1Rate.process(
        out, n, curve(stageCurve1), [&](float x) { return highpass.tick(lowpass.tick(x * inputGain)); },
        [&](float x) { return second.tick(first.tick(x)); });
    // The local runs hold the filter states during the block; each goes back to its own section
    // for the next one.
    lowpass.keep(inputLowpass);
    highpass.keep(inputHighpass);
    first.keep(shelf1);
    second.keep(shelf2);
    circuitRate.process(out, workBuffer(), n, preampCode(),
                        [this](float* samples, int count) { runCircuits(samples, count); });
    auto tone = toneStack.stepper();
    // No base-rate filter stands between the circuits and the second stage curve, so the part
    // before interpolation passes samples through.
    const auto same = [](float x) { return x; };
    stage2Rate.process(out, n, curve(stageCurve2), same,
                       [&](float x) { return float(tone.tick(x)) * preampTrim; });
    toneStack.keep(tone);
}

// One loop for both circuits, the first a sample ahead of the second, so that the two steps of each pass
// do not wait on each other.
VANTOR_LATENCY_BOUND void Brit9000Kernel::runCircuits(float* samples, int count)
{
    // An empty block would otherwise read samples[0] and write samples[-1].
    if (count == 0) return;
    PreampCircuits& c = circuits.current();
    auto first = c.triode.run();
    auto second = c.clip.run();
    // With three samples, the first circuit takes s0 here; the loop takes s1 and writes output 0,
    // then s2 and output 1; the last output follows after it. No delay is added, and working in
    // place holds because samples[t] is read before samples[t - 1] is overwritten.
    float ahead = first.step(samples[0]);
    for (int t = 1; t < count; ++t)
    {
        const float next = first.step(samples[t]);
        samples[t - 1] = second.step(ahead);
        ahead = next;
    }
    samples[count - 1] = second.step(ahead);
    first.end();
    second.end();
}

VANTOR_LATENCY_BOUND void Brit9000Kernel::processPowerAmp(float* samples, int n)
{
    // Dividing by the trim restores the level the preamp took off: Volume at 0.5 gives 0.1 /
    // 0.01585, a factor of about 6.3.
    applyBlockGain(samples, n, volumeGain / preampTrim);
    if (select == 1)
        inputNetworkSteps.process(inputNetwork1, samples, samples, n);
    else
        inputNetworkSteps.process(inputNetwork2, samples, samples, n, lowPowerDrop);
    applyBlockGain(samples, n, networkGain);
    // The code counts doublings: 1 runs the output stage at 2x, as preampCode's 2 stands for 4x,
    // and 0 keeps the base rate.
    powerRate.process(samples, workBuffer(), n, powerAmpOversampling() ? 1 : 0,
                      [this](float* s, int count)
                      {
                          // The full model lets the signal's current pull on the supply; the plain
                          // curve neither reads nor moves it.
                          if (fullPowerAmpModel())
                              power.process(*activeTable, supplyReading(select), s, count);
                          else
                              (select == 1 ? curve1 : curve0).process(s, s, count);
                      });
    applyBlockGain(samples, n, select == 1 ? outputGain : outputGain * lowPowerLift);
}

} // namespace QN::ZRB::FX::VN3
