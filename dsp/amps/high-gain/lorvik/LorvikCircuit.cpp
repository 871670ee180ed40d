/*
 * Runs the signal parts that the Lorvik heads share and turns their controls into filter designs.
 * build allocates and fills the tables, design fits the filters to the sample rate and clear
 * resets the running states, in that order before audio. During a block the chains hand their hook
 * steps to runShared, which works in place and returns false for a step the head must run itself.
 * The equaliser and lead tone stack are held as state-space systems but run from chunked designs,
 * so a changed system is heard only after its chunk design is made again.
 */
#include "dsp/amps/high-gain/lorvik/LorvikCircuit.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"
#include "dsp/amps/framework/SpringReverbSend.h"
#include "dsp/amps/high-gain/lorvik/LorvikCurves.h"
#include "dsp/amps/high-gain/lorvik/LorvikGraphicEq.h"
#include "dsp/amps/high-gain/lorvik/LorvikToneNetworks.h"
#include "dsp/blocks/convolution/SimdKernel.h"
#include "dsp/blocks/filters/DiodeCurrent.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The exponent is 1 / log10(2), which puts a control at half travel on a tenth of the pot:
// 0.5^3.3219281 = 0.1.
constexpr double logTaper = 3.3219281;
const float driveTrim = TK::dbToGain(-31.0f);

// The supply: the 110 uF reservoir with its 440 kohm bleeder, the 3 H choke with 2300 ohm, the 50 uF
// second capacitor; the source voltage and the two tube currents in, the supply diode pair (with its
// 50.084 ohm) as the port between the source and the reservoir.
constexpr DiodeSupplyPowerStage::Entry supplyA[] = {
    {0, 0, -0.020661157f}, {0, 2, -9090.909f}, {1, 2, 20000.0f},
    {2, 0, 0.33333334f},   {2, 1, -0.33333334f}, {2, 2, -766.6667f}};
// Each tube current acts on its own capacitor, the first on the reservoir (1 / 110 uF = 9090.909)
// and the second on the second capacitor (1 / 50 uF = 20000). State 2 is the choke current that
// links the two.
constexpr DiodeSupplyPowerStage::Entry supplyB[] = {{0, 1, -9090.909f}, {1, 2, -20000.0f}};
constexpr DiodeSupplyPowerStage::Numbers supplyNumbers{.a = supplyA,
                                                .b = supplyB,
                                                .e = {9090.909f, 0.0f, 0.0f},
                                                .f = {-1.0f, 0.0f, 0.0f},
                                                .g = {1.0f, 0.0f, 0.0f},
                                                .h = -50.084f,
                                                .supplyVoltage = 486.5f,
                                                .currentScale1 = -1.0f,
                                                .currentScale2 = -1.0f};
constexpr int diodePoints = 2001;
constexpr DiodeSupplyPowerStage::Reading supplyReading{};

// The envelope-controlled peaks: at the preamp input, and at the lead output.
struct EnvelopeSetting
{
    // This row is applied once, by prepareEnvelope in build; the row below it is applied by
    // tuneEnvelope at every design.
    float attackMs, releaseMs, detectorDb, dry, wet, saturationInDb, saturationOutDb, saturation;
    float peakDb, peakHz, peakQ, gainDepth, frequencyDepth, qDepth;
};
constexpr EnvelopeSetting inputSetting{74.257f, 365.92f, 20.65f, 1.0f, 0.65f, 0.0f, 0.0f, 0.0f,
                                       9.9f,    1445.44f, 0.759f, 0.9f, 0.75f, 0.0f};
// The input peak follows its envelope in steps this small: designed again only once the envelope has
// moved by more, not at every sample.
constexpr float envelopeStep = 2.5e-4f;
// All three modulation depths are 0, so this peak stays at its tuned gain, frequency and Q, unlike
// the input peak.
constexpr EnvelopeSetting leadSetting{66.791f, 1135.923f, 0.0f,   1.0f, 0.65f, 24.0f, -10.55f, -0.05f,
                                      -24.0f,  1445.44f,  0.759f, 0.0f, 0.0f,  0.0f};

void prepareEnvelope(EnvelopePeakFilter& f, const EnvelopeSetting& s)
{
    f.prepare();
    f.setAttackMs(s.attackMs);
    f.setReleaseMs(s.releaseMs);
    f.setDetectorGainDb(s.detectorDb);
    f.setDryLevel(s.dry);
    f.setWetLevel(s.wet);
    f.setSaturationInputGainDb(s.saturationInDb);
    f.setSaturationOutputGainDb(s.saturationOutDb);
    f.setSaturation(s.saturation);
}

void tuneEnvelope(EnvelopePeakFilter& f, const EnvelopeSetting& s, float fs)
{
    f.setSampleRate(fs);
    f.setGainDb(s.peakDb);
    f.setFrequency(s.peakHz);
    f.setQ(s.peakQ);
    f.setGainModulation(s.gainDepth);
    f.setFrequencyModulation(s.frequencyDepth);
    f.setQModulation(s.qDepth);
}
} // namespace

// The circuit keeps a reference to numbers, not a copy, and build reads it again for the spring
// response, so the caller's object must outlive the circuit.
LorvikCircuit::LorvikCircuit(const Numbers& numbers)
    : numbers(numbers), front(lorvikFrontPath()), lead(lorvikLeadPath()), rhythm(lorvikRhythmPath()),
      power(lorvikPowerPath()), powerStage(supplyNumbers)
{
    leadDriveShelf.init();
    outputHighpass.init();
    powerStage.setRestState(numbers.supplyRest);
    setExactEnvelope(false);
}

void LorvikCircuit::build()
{
    stages.build();
    leadToneStack.allocate();
    eq.allocate();
    const PowerTubeCurves& curves = LorvikCurves::power();
    // First index: the stage output, then the two supply currents. Second index: the curve for one
    // pair of plate and screen voltages.
    const float* out[3][SolvedNonlinearityTable::curveCount];
    for (int o = 0; o < 3; ++o)
        for (int c = 0; c < SolvedNonlinearityTable::curveCount; ++c)
            out[o][c] = curves.curve(o, c);
    table.build(curves.points, out[0], out[1], out[2], LorvikCurves::plateAxis.data(),
                LorvikCurves::screenAxis.data(), LorvikCurves::driveLo, LorvikCurves::driveHi);
    fallback.release();
    // Curve 4 is the middle of the nine (row 1, column 1 of 3 x 3), the output at 480 V and 475 V.
    // The fallback therefore plays the stage at its rest supplies, without sag.
    fallback.setTable(curves.curve(0, 4), curves.points, LorvikCurves::driveLo, LorvikCurves::driveHi, 0.0f, 0.0f);
    spring.init(numbers.springResponse);
    powerStage.allocate();
    powerStage.diodeTable().allocateUniform(diodePoints, -2.0f, 2.0f);
    TK::fillHalfVoltageDiodeCurve(powerStage.diodeTable(), 0.0f, 0.0f);
    prepareEnvelope(inputEnvelope, inputSetting);
    prepareEnvelope(leadEnvelope, leadSetting);
    prepared = true;
    // Zero matches no running rate, so the next designSupply cannot skip its work on the newly
    // allocated stage.
    supplyRate = 0.0f;
}

void LorvikCircuit::release()
{
    stages.release();
    leadToneStack.release();
    eq.release();
    table.release();
    fallback.release();
    spring.release();
    powerStage.release();
    inputEnvelope.release();
    leadEnvelope.release();
    // From here designSupply and setLeadToneStack return at once and setBand only stores its
    // value, so none of them touches freed storage.
    prepared = false;
}

// Needs build first, because it writes into the equaliser's allocated system. The lead tone stack
// is not designed here, since its controls are not stored; setLeadToneStack has to be called after
// a change of rate.
void LorvikCircuit::design(float fs, float powerRate)
{
    // Set before setLeadDrive below, which reads it and would otherwise design at the old rate or
    // not at all.
    sampleRate = fs;
    for (LorvikChain* c : {&front, &lead, &rhythm, &power})
        c->design(fs);
    setLeadDrive(leadDrive);
    writeLorvikGraphicEq(eq, bands);
    eq.discretize(fs);
    eqChunks.design(eqChunks.systemOf(eq));
    // Forces the supply design even when powerRate is the same as last time.
    supplyRate = 0.0f;
    designSupply(powerRate);
    TK::designSection(outputHighpass, TK::bilinearFirstOrder, 0.0f, 1.0f,
                      39.47842f * TK::prewarpFrequency(7.0f, fs), 1.0f, fs);
    tuneEnvelope(inputEnvelope, inputSetting, fs);
    tuneEnvelope(leadEnvelope, leadSetting, fs);
    spring.setSampleRate(fs);
}

void LorvikCircuit::designSupply(float powerRate)
{
    if (!prepared || powerRate == supplyRate) return;
    supplyRate = powerRate;
    powerStage.design(powerRate);
}

void LorvikCircuit::clear()
{
    stages.clear();
    for (LorvikChain* c : {&front, &lead, &rhythm, &power})
        c->clear();
    leadDriveShelf.clearState();
    spring.clear();
    // The running state lives in the chunked filters, so these are reset rather than the systems
    // they were designed from.
    leadToneChunks.reset();
    eqChunks.reset();
    // Starting at the operating point rather than at zero spares the output a supply that first
    // has to charge up.
    powerStage.loadRestState();
    clearPowerOversampling();
    highpassLast = {};
    inputEnvelope.reset();
    leadEnvelope.reset();
}

void LorvikCircuit::clearPathWhen(uint32_t flag)
{
    // A flag can gate steps in more than one chain, as secondVoicing does in the rhythm and power
    // paths, so all four are asked.
    for (LorvikChain* c : {&front, &lead, &rhythm, &power})
        c->clearWhen(flag);
}

void LorvikCircuit::clearPowerOversampling()
{
    TK::halfbandStateInit(powerUp);
    TK::halfbandStateInit(powerDown);
}

void LorvikCircuit::setExactEnvelope(bool exact)
{
    // With a step of 0 any movement of the envelope brings a new design; otherwise it must move by
    // more than 2.5e-4.
    inputEnvelope.setModulationStep(exact ? 0.0f : envelopeStep);
}

void LorvikCircuit::setLeadDrive(float x)
{
    // Stored before the rate check, so a value set early is picked up when design calls this
    // again.
    leadDrive = x;
    if (sampleRate <= 0.0f) return;
    // Undoes the log taper to get back the knob's travel: x = 0.1 gives d = 0.5, hence a shelf of
    // about -24.6 * 0.325 = -8 dB at 4100 + 4200 = 8300 Hz. The cut deepens as d rises.
    const float d = std::pow(x, 0.30103f);
    TK::designSection(leadDriveShelf, TK::designBiquadHighShelf, d * d, -24.6f * std::pow(d, 1.62f),
                      4100.0f + 8400.0f * d, 0.53f + 1.33f * (1.0f - d), sampleRate);
}

void LorvikCircuit::setLeadToneStack(float treble, float bass, float middle, bool trebleShift)
{
    if (!prepared || sampleRate <= 0.0f) return;
    // Treble and bass go through the log taper, while the middle control is used linearly.
    discretizeInto(leadToneStack,
                   lorvikLeadToneStack(std::pow(double(treble), logTaper), std::pow(double(bass), logTaper),
                                       double(middle), trebleShift),
                   sampleRate);
    leadToneChunks.design(leadToneChunks.systemOf(leadToneStack));
}

void LorvikCircuit::setBand(int k, float v)
{
    // k is not range-checked and must be 0..4. Leaving here on an equal value saves a full
    // redesign.
    if (bands[size_t(k)] == v) return;
    bands[size_t(k)] = v;
    if (!prepared || sampleRate <= 0.0f) return;
    // One slider changes the whole system, because its coupling term stands in the rows of the
    // other four bands.
    writeLorvikGraphicEq(eq, bands);
    eq.discretize(sampleRate);
    eqChunks.design(eqChunks.systemOf(eq));
}

bool LorvikCircuit::runShared(int id, float* samples, int n, float* fast)
{
    switch (id)
    {
    case LorvikHook::reverb:
        // fast is scratch space for this hook and for the oversampled power stage, so nothing may
        // be kept in it from one hook to the next.
        addReverbSend(spring, samples, fast, n, reverbLevel);
        return true;
    case LorvikHook::leadDrive:
        applyBlockGain(samples, n, leadDrive * driveTrim);
        return true;
    case LorvikHook::leadEnvelope:
        leadEnvelope.process(samples, samples, n);
        return true;
    case LorvikHook::powerStage:
        runPowerStage(samples, n, fast);
        return true;
    case LorvikHook::outputHighpass:
        runOutputHighpass(samples, n);
        return true;
    default:
        return false;
    }
}

void LorvikCircuit::runEq(float* samples, int n)
{
    eqChunks.process(samples, samples, n);
}

// The output high-pass in direct form (see DirectFirstOrderRun), in the latency-bound clone.
VANTOR_LATENCY_BOUND void LorvikCircuit::runOutputHighpass(float* samples, int n)
{
    TK::DirectFirstOrderRun highpass(outputHighpass, highpassLast);
    for (int i = 0; i < n; ++i)
        samples[i] = highpass.tick(samples[i]);
    // Writes the run's memory back, so that the next block continues from this one's last samples.
    highpass.keep(highpassLast);
}

VANTOR_LATENCY_BOUND void LorvikCircuit::runPowerStage(float* samples, int n, float* fast)
{
    float* at = samples;
    int count = n;
    if (powerOversampled)
    {
        // At the double rate the stage works in fast, which must hold 2n samples: a block of 64
        // becomes 128.
        TK::halfbandUpsample2x(powerUp, samples, fast, count);
        at = fast;
    }
    // Only the full model advances the supply; while the fallback curve plays, the supply's state
    // stands still.
    if (fullPowerModel)
        powerStage.process(table, supplyReading, at, count);
    else
        fallback.process(at, at, count);
    if (powerOversampled) TK::halfbandDownsample2x(powerDown, fast, samples, count);
}

} // namespace QN::ZRB::FX::VN3
