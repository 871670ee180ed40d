/*
 * Runs three channels through one circuit, with `active` (0 and 1 for the rhythm channels, 2 for
 * lead) choosing the flags, input trim, tone network, presence sections and Master. Setters store
 * a control and redesign what depends on it, while plain switches wait for flags() to read them at
 * the next block. setChannel() must change `active` before it redesigns, because the rhythm
 * network is built for the channel selected at that moment. During a block the circuit calls back
 * into runHook() for the networks and sections this class owns.
 */
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIVKernel.h"

#include "dsp/amps/high-gain/lorvik/LorvikToneNetworks.h"
#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The exponent is log2(10), so a knob at half travel gives 0.5^3.3219281 = 0.1, while 0 and 1 map
// to themselves.
constexpr float logTaper = 3.3219281f;
const float inputTrim = TK::dbToGain(-20.46f) * TK::dbToGain(-7.65f);
// The input trims of Rhythm 1, Rhythm 2 and the lead channel.
const float channelTrims[3] = {TK::dbToGain(4.0f), TK::dbToGain(-12.0f), 1.0f};
const float leadLevel = TK::dbToGain(11.39f);

const LorvikCircuit::Numbers numbers{HaldenLorvikIVKernel::springResponse,
                                     {{480.0f, 475.0f, 0.0030187711f}, {486.5f, 0.08293266f, 0.0030187711f}, 0.0f}};

float taper(float x)
{
    return std::pow(x, logTaper);
}
} // namespace

HaldenLorvikIVKernel::HaldenLorvikIVKernel() : LorvikHead(numbers)
{
    // clearState() walks the same list, so a new section has to be added in both places.
    for (TK::BiquadSection* s :
         {&leadGainLowpass, &rhythm1Voicing, &rhythm2Low, &rhythm2Mid, &rhythm2High, &presenceRhy1Shelf,
          &presenceRhy2ShelfA, &presenceRhy2ShelfB, &presenceRhy2Peak5k, &presenceRhy2Peak54,
          &presenceLeadPeakA, &presenceLeadPeakB, &leadPulledPeak10k, &leadPulledPeak54})
        s->init();
}

void HaldenLorvikIVKernel::designStages()
{
    const float fs = sampleRate();
    circuit.design(fs, powerAmpRate());
    updateLeadToneStack();
    updateRhythmNetwork();
    updateLeadGainFilter();
    updatePresenceRhy1();
    updatePresenceRhy2();
    updatePresenceLead();
    // The two pulled peaks depend on the sample rate alone, so they are designed here and no
    // setter touches them.
    TK::designSection(leadPulledPeak10k, TK::designBiquadPeak, 1.0f, -14.0f, 10200.0f, 0.2f, fs);
    TK::designSection(leadPulledPeak54, TK::designBiquadPeak, 1.0f, -5.0f, 54.0f, 0.96f, fs);
}

void HaldenLorvikIVKernel::clearState()
{
    circuit.clear();
    // Only the state vector is zeroed; the matrices keep their design, so the network can run
    // again at once.
    network.x = {};
    for (TK::BiquadSection* s :
         {&leadGainLowpass, &rhythm1Voicing, &rhythm2Low, &rhythm2Mid, &rhythm2High, &presenceRhy1Shelf,
          &presenceRhy2ShelfA, &presenceRhy2ShelfB, &presenceRhy2Peak5k, &presenceRhy2Peak54,
          &presenceLeadPeakA, &presenceLeadPeakB, &leadPulledPeak10k, &leadPulledPeak54})
        s->clearState();
}

void HaldenLorvikIVKernel::setBright(float on)
{
    bright = on != 0.0f;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setTrebleRhy1(float x)
{
    trebleRhy1 = x;
    // Both rhythm channels share one network, so a control of either one rebuilds it, even while
    // the other is playing.
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setTrebleRhy2(float x)
{
    trebleRhy2 = x;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setTrebleShiftRhy(float on)
{
    trebleShiftRhy = on != 0.0f;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setBassRhy(float x)
{
    bassRhy = x;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setMiddleRhy(float x)
{
    middleRhy = x;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setGainRhy1(float x)
{
    gainRhy1 = x;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setGainRhy2(float x)
{
    gainRhy2 = x;
    updateRhythmNetwork();
}

void HaldenLorvikIVKernel::setTrebleLead(float x)
{
    trebleLead = x;
    updateLeadToneStack();
}

void HaldenLorvikIVKernel::setTrebleShiftLead(float on)
{
    trebleShiftLead = on != 0.0f;
    updateLeadToneStack();
}

void HaldenLorvikIVKernel::setBassLead(float x)
{
    bassLead = x;
    updateLeadToneStack();
}

void HaldenLorvikIVKernel::setMiddleLead(float x)
{
    middleLead = x;
    updateLeadToneStack();
}

void HaldenLorvikIVKernel::setGainLead(float x)
{
    gainLead = x;
    updateLeadGainFilter();
}

void HaldenLorvikIVKernel::setMidGain(float on)
{
    midGain = on != 0.0f;
    // The flag is the inverse of the switch: the steps it governs run while mid gain is off, and
    // their state is cleared on a change so that they start fresh.
    circuit.clearPathWhen(LorvikWhen::midGainOff);
}

// `which` indexes the array unchecked and must be 0 to 2, as the three public Master setters pass
// it. A value for an idle channel is only stored, and setChannel() applies it later.
void HaldenLorvikIVKernel::setChannelMaster(int which, float x)
{
    masters[size_t(which)] = x;
    if (which == active) master = x;
}

void HaldenLorvikIVKernel::setChannel(float x)
{
    // Truncated, then clamped: 1.9 selects channel 1, -3 selects 0 and 7 selects 2. Later array
    // lookups rely on this range.
    active = std::clamp(int(x), 0, 2);
    reset();
    if (active == 2)
    {
        updateLeadToneStack();
        updatePresenceLead();
    }
    else
    {
        // Needed even if no knob moved, since the network is written for the value of `active`.
        updateRhythmNetwork();
        active == 0 ? updatePresenceRhy1() : updatePresenceRhy2();
    }
    master = masters[size_t(active)];
}

void HaldenLorvikIVKernel::setPresenceRhy1(float x)
{
    presenceRhy1 = x;
    updatePresenceRhy1();
}

void HaldenLorvikIVKernel::setPresenceRhy2(float x)
{
    presenceRhy2 = x;
    updatePresenceRhy2();
}

void HaldenLorvikIVKernel::setPresenceRhy1Pulled(float on)
{
    presenceRhy1Pulled = on != 0.0f;
    // presenceSections() reads this switch when channel 1, Rhythm 2, is active.
    updatePresenceRhy2();
}

void HaldenLorvikIVKernel::setPresenceLead(float x)
{
    presenceLead = x;
    updatePresenceLead();
}

void HaldenLorvikIVKernel::setPresenceLeadPulled(float on)
{
    presenceLeadPulled = on != 0.0f;
    updatePresenceLead();
}

void HaldenLorvikIVKernel::updateRhythmNetwork()
{
    if (!canDesign()) return;
    const float g1 = taper(gainRhy1), g2 = taper(gainRhy2);
    // Middle goes in linearly; the treble, bass and gain controls are tapered first, in double
    // precision.
    writeLorvikRhythmNetwork(network, {.treble1 = std::pow(double(trebleRhy1), double(logTaper)),
                                       .treble2 = std::pow(double(trebleRhy2), double(logTaper)),
                                       .bass = std::pow(double(bassRhy), double(logTaper)),
                                       .middle = middleRhy,
                                       .gain1 = std::pow(double(gainRhy1), double(logTaper)),
                                       .gain2 = std::pow(double(gainRhy2), double(logTaper)),
                                       .bright = bright,
                                       .trebleShift = trebleShiftRhy,
                                       .channel = active});
    const float fs = sampleRate();
    // Must follow the write above: runRhythmNetwork() steps the matrices once per sample, so they
    // have to be in discrete form for this rate.
    network.discretize(fs);
    // The shelf cuts more, and from higher up, as gain rises: gain 0.5 tapers to 0.1 and gives
    // -4.1 dB at 3270 Hz, full gain -14 dB at 5700 Hz.
    TK::designSection(rhythm1Voicing, TK::designBiquadHighShelf, 1.0f, -11.0f * g1 - 3.0f, 3000.0f + 2700.0f * g1,
                      0.86f, fs);
    // Rhythm 2's three shelves fade out as gain rises. At gain 0 they boost by 3, 8 and 4 dB; at
    // full gain they are flat and only the fixed 2 dB factor remains.
    TK::designSection(rhythm2Low, TK::designBiquadLowShelf, TK::dbToGain(2.0f), 3.0f * (1.0f - g2), 107.0f, 1.0f,
                      fs);
    TK::designSection(rhythm2Mid, TK::designBiquadHighShelf, 1.0f, 8.0f * (1.0f - g2), 4700.0f, 0.57f, fs);
    TK::designSection(rhythm2High, TK::designBiquadHighShelf, 1.0f, 4.0f * (1.0f - g2), 3000.0f, 0.25f, fs);
}

void HaldenLorvikIVKernel::updateLeadGainFilter()
{
    if (!canDesign()) return;
    // The cube is this knob's taper, so 0.5 gives 0.125. The ceiling keeps x * (1 - x) above 0 at
    // full gain.
    const float x = std::clamp(gainLead * gainLead * gainLead, 0.0f, 0.999f);
    TK::designSection(leadGainLowpass, TK::bilinearFirstOrder, x, 0.0f, 1.0f, 7e-5f * x * (1.0f - x),
                      sampleRate());
}

void HaldenLorvikIVKernel::updatePresenceRhy1()
{
    if (!canDesign()) return;
    TK::designSection(presenceRhy1Shelf, TK::designBiquadHighShelf, 1.0f, 6.0f * presenceRhy1, 2200.0f, 1.13f,
                      sampleRate());
}

void HaldenLorvikIVKernel::updatePresenceRhy2()
{
    if (!canDesign()) return;
    const float p = presenceRhy2, fs = sampleRate();
    // The twins share a design but not their state: A runs with the switch in, B with it pulled.
    for (TK::BiquadSection* s : {&presenceRhy2ShelfA, &presenceRhy2ShelfB})
        TK::designSection(*s, TK::designBiquadHighShelf, 1.0f, 8.0f * p, 6200.0f, 2.47f, fs);
    // These cuts work against the knob: -8 and -10 dB at presence 0, flat at 1.
    TK::designSection(presenceRhy2Peak5k, TK::designBiquadPeak, 1.0f, -8.0f * (1.0f - p), 5000.0f, 0.2f, fs);
    TK::designSection(presenceRhy2Peak54, TK::designBiquadPeak, 1.0f, -10.0f * (1.0f - p), 54.0f, 0.96f, fs);
}

void HaldenLorvikIVKernel::updatePresenceLead()
{
    if (!canDesign()) return;
    // A runs alone, while B runs with the fixed pulled peaks. Both are centred at 10200 Hz, so at
    // full presence the pulled path nets about 15 - 14 = 1 dB there.
    for (TK::BiquadSection* s : {&presenceLeadPeakA, &presenceLeadPeakB})
        TK::designSection(*s, TK::designBiquadPeak, 1.0f, 15.0f * presenceLead, 10200.0f, 0.2f, sampleRate());
}

uint32_t HaldenLorvikIVKernel::flags() const
{
    namespace W = LorvikWhen;
    uint32_t f = powerAmpFlags(W::headIV);
    // The | binds tighter than the ?:, so channel 2 raises lead alone, and a rhythm channel raises
    // the common rhythm bit plus its own voicing.
    f |= active == 2 ? W::lead : W::rhythm | (active == 0 ? W::firstVoicing : W::secondVoicing);
    if (leadBright) f |= W::leadBright;
    if (!midGain) f |= W::midGainOff;
    if (pentodesOff) f |= W::pentodesOff;
    return f;
}

void HaldenLorvikIVKernel::processPreamp(const float* in, float* out, int n)
{
    // The rhythm channels pass null because their gain controls already act inside the tone
    // network.
    runPreamp(in, out, n, inputTrim * channelTrims[active], flags(),
              active == 2 ? &leadGainLowpass : nullptr);
}

void HaldenLorvikIVKernel::processPowerAmp(float* samples, int n)
{
    runPowerAmp(samples, n, master, flags(), presenceSections());
}

LorvikCircuit::Presence HaldenLorvikIVKernel::presenceSections()
{
    if (active == 2)
        return presenceLeadPulled
                   ? LorvikCircuit::Presence{&leadPulledPeak10k, &leadPulledPeak54, &presenceLeadPeakB}
                   : LorvikCircuit::Presence{&presenceLeadPeakA};
    if (active == 1)
        return presenceRhy1Pulled
                   ? LorvikCircuit::Presence{&presenceRhy2ShelfB, &presenceRhy2Peak5k, &presenceRhy2Peak54}
                   : LorvikCircuit::Presence{&presenceRhy2ShelfA};
    // Rhythm 1 has no sections to hand over here: its presence shelf runs through the
    // rhythm1Presence hook instead.
    return {};
}

void HaldenLorvikIVKernel::runHook(int id, float* samples, int n)
{
    const auto run = [&](std::initializer_list<TK::BiquadSection*> sections)
    { LorvikChain::runSections(sections, samples, n); };
    switch (id)
    {
    case LorvikHook::toneNetwork:
        // Channel 2 never reaches the rhythm network, which has just two outputs.
        active == 2 ? circuit.runLeadToneStack(samples, n) : runRhythmNetwork(samples, n);
        break;
    case LorvikHook::leadLevel:
        applyBlockGain(samples, n, leadLevel);
        break;
    case LorvikHook::rhythm1Voicing:
        run({&rhythm1Voicing});
        break;
    case LorvikHook::rhythm2Low:
        run({&rhythm2Low});
        break;
    case LorvikHook::rhythm2Mid:
        run({&rhythm2Mid});
        break;
    case LorvikHook::rhythm2High:
        run({&rhythm2High});
        break;
    case LorvikHook::rhythm1Presence:
        run({&presenceRhy1Shelf});
        break;
    default:
        break;
    }
}

// The network sample by sample, read at Rhythm 1's or Rhythm 2's output; the state advances alike.
void HaldenLorvikIVKernel::runRhythmNetwork(float* samples, int n)
{
    const size_t row = active == 0 ? 0 : 1;
    const auto& A = network.A;
    const auto& B = network.B;
    const auto& C = network.C[row];
    const double D = network.D[row][0];
    // Works on a local copy of the state, which is stored back after the loop so that the next
    // block continues from it.
    std::array<double, 4> x = network.x;
    for (int i = 0; i < n; ++i)
    {
        const double u = samples[i];
        // The output uses the state from before this sample's update, and `u` was read first
        // because the result overwrites the input.
        samples[i] = float(C[0] * x[0] + C[1] * x[1] + C[2] * x[2] + C[3] * x[3] + D * u);
        std::array<double, 4> next;
        for (size_t r = 0; r < 4; ++r)
            next[r] = A[r][0] * x[0] + A[r][1] * x[1] + A[r][2] * x[2] + A[r][3] * x[3] + B[r][0] * u;
        // Copied only once the four rows are done, since each row needs the old values of the
        // whole state.
        x = next;
    }
    network.x = x;
}

} // namespace QN::ZRB::FX::VN3
