/*
 * Maps the head's knobs and switches onto filter designs and per-block flags for the circuit it
 * inherits. A setter stores its value, then redesigns the filter that depends on it or leaves a
 * bit for flags() to read at the next block. processPreamp() and processPowerAmp() pass the
 * samples, a trim or master gain, those flags and this class's own sections to the inherited
 * runPreamp() and runPowerAmp(). runHook() supplies the steps that depend on this head's tone
 * stack and lead master.
 */
#include "dsp/amps/high-gain/lorvik/HaldenLorvikIIIKernel.h"

#include "dsp/blocks/filters/FilterDesigners.h"
#include "dsp/blocks/filters/SectionDesign.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{
namespace
{
const float inputTrim = TK::dbToGain(-20.462076f) * 0.52f;
// The two trims multiply in processPreamp(): with lead and rhythm both on, the input drops by a
// further 20 dB, a factor of 0.1.
const float leadTrim = TK::dbToGain(-15.0f), rhythmTrim = TK::dbToGain(-5.0f);
const float leadLevel = TK::dbToGain(11.39f);

// The supply's operating point starts the choke current at 0.
const LorvikCircuit::Numbers numbers{HaldenLorvikIIIKernel::springResponse,
                                     {{480.0f, 475.0f, 0.0f}, {486.5f, 0.08293266f, 0.0030187711f}, 0.0f}};
} // namespace

HaldenLorvikIIIKernel::HaldenLorvikIIIKernel() : LorvikHead(numbers)
{
    powerAmpMode1 = false;
    volumeLowpass.init();
    presencePeak.init();
}

// Picks up control values stored before a sample rate was known, since the filter updates below
// return early while canDesign() is false.
void HaldenLorvikIIIKernel::designStages()
{
    circuit.design(sampleRate(), powerAmpRate());
    updateToneStack();
    updateVolumeFilter();
    updatePresence();
}

void HaldenLorvikIIIKernel::clearState()
{
    circuit.clear();
    volumeLowpass.clearState();
    presencePeak.clearState();
}

void HaldenLorvikIIIKernel::setVolume(float x)
{
    volume = x;
    updateVolumeFilter();
}

void HaldenLorvikIIIKernel::setBright(float on)
{
    bright = on != 0.0f;
    updateVolumeFilter();
}

void HaldenLorvikIIIKernel::setTreble(float x)
{
    treble = x;
    updateToneStack();
}

void HaldenLorvikIIIKernel::setTrebleShift(float on)
{
    trebleShift = on != 0.0f;
    updateToneStack();
}

void HaldenLorvikIIIKernel::setBass(float x)
{
    bass = x;
    updateToneStack();
}

void HaldenLorvikIIIKernel::setBassShift(float on)
{
    bassShift = on != 0.0f;
    // No filter is redesigned here: the switch acts through flags(), and steps that wait for it
    // must not resume with state left from their last run.
    circuit.clearPathWhen(LorvikWhen::bassShift);
}

void HaldenLorvikIIIKernel::setMiddle(float x)
{
    middle = x;
    updateToneStack();
}

void HaldenLorvikIIIKernel::setRhythm(float on)
{
    rhythm = on != 0.0f;
    circuit.clearPathWhen(LorvikWhen::rhythmShelf);
}

void HaldenLorvikIIIKernel::setDeep(float on)
{
    deep = on != 0.0f;
    circuit.clearPathWhen(LorvikWhen::deep);
}

void HaldenLorvikIIIKernel::setLead(float on)
{
    lead = on != 0.0f;
    // Treble shift counts only while lead is on, so the stack changes with this switch too.
    updateToneStack();
    circuit.clearReverb();
}

void HaldenLorvikIIIKernel::setPresence(float x)
{
    presence = x;
    updatePresence();
}

// Volume: x = "Volume"^2 held below 1; with "Bright" its bright capacitor lets the highs past the pot.
void HaldenLorvikIIIKernel::updateVolumeFilter()
{
    if (!canDesign()) return;
    // A volume of 0.5 gives x = 0.25 and share = 0.1875. The share falls to 0 at x = 0, and the
    // 0.999 ceiling keeps it above 0 at full volume.
    const float x = std::clamp(volume * volume, 0.0f, 0.999f), share = x * (1.0f - x);
    if (bright)
        TK::designSection(volumeLowpass, TK::bilinearFirstOrder, 1e5f * x, 6.0f * share, 1e5f, 13.0f * share,
                          sampleRate());
    else
        TK::designSection(volumeLowpass, TK::bilinearFirstOrder, x, 0.0f, 1.0f, 7e-5f * share, sampleRate());
}

void HaldenLorvikIIIKernel::updatePresence()
{
    if (!canDesign()) return;
    TK::designSection(presencePeak, TK::designBiquadPeak, 1.0f, 12.0f * presence, 10000.0f, 0.25f, sampleRate());
}

uint32_t HaldenLorvikIIIKernel::flags() const
{
    namespace W = LorvikWhen;
    uint32_t f = powerAmpFlags(W::headIII);
    // `rhythm` has two meanings: a shelf within the lead path, or the choice of voicing outside
    // it. The voicing bits are never raised together with lead.
    if (lead)
        f |= W::lead | (rhythm ? W::rhythmShelf : 0u);
    else
        f |= W::rhythm | (rhythm ? W::secondVoicing : W::firstVoicing);
    if (leadBright) f |= W::leadBright;
    if (deep) f |= W::deep;
    if (bassShift) f |= W::bassShift;
    return f;
}

void HaldenLorvikIIIKernel::processPreamp(const float* in, float* out, int n)
{
    runPreamp(in, out, n, inputTrim * (lead ? leadTrim : 1.0f) * (rhythm ? rhythmTrim : 1.0f), flags(),
              &volumeLowpass);
}

void HaldenLorvikIIIKernel::processPowerAmp(float* samples, int n)
{
    runPowerAmp(samples, n, masterGain, flags(), {&presencePeak});
}

void HaldenLorvikIIIKernel::runHook(int id, float* samples, int n)
{
    switch (id)
    {
    case LorvikHook::toneNetwork:
        circuit.runLeadToneStack(samples, n);
        break;
    case LorvikHook::leadLevel:
        // Applied per block, so a new lead master needs no redesign; 0.5 gives a gain of about
        // 1.86.
        applyBlockGain(samples, n, leadMaster * leadLevel);
        break;
    default:
        break;
    }
}

} // namespace QN::ZRB::FX::VN3
