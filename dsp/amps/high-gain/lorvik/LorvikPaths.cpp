/*
 * Lays out the heads' signal paths as constant step tables, which the circuit's chains run from
 * top to bottom. The front path comes first, then either the lead or the rhythm path, and the
 * power path last. Conditions on the steps let one table serve both heads, both voicings and the
 * switches. Hook and held steps mark the places where the circuit or the head puts in processing
 * of its own. The triode and power stages are nonlinear, so moving a gain or filter across one of
 * them changes the distortion and not just the level.
 */
#include "dsp/amps/high-gain/lorvik/LorvikPaths.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
using namespace LorvikSteps;
namespace W = LorvikWhen;
namespace H = LorvikHook;
namespace S = LorvikHeld;
constexpr uint32_t first = W::firstVoicing, second = W::secondVoicing;

// The triode stages at their places (stage, gain dB, bias, level dB).
constexpr LorvikStage stageA{0, 29.3f, -0.2f, -17.6f}, stageB{1, 26.9f, 0.0f, 0.0f};
// These three settings share stage index 2, so no more than one of them may run in a block. The
// lead and rhythm paths already exclude each other; within the rhythm path the voicing flags have
// to do so.
constexpr LorvikStage stageCFirst{2, 29.3f, -0.2f, -10.7f}, stageCSecond{2, 29.3f, -0.3f, -10.95f},
                      stageCLead{2, 30.4f, 0.0f, -9.6f};
constexpr LorvikStage stageD{3, 24.5f, 0.0f, 0.0f}, stageE{4, 36.25f, 0.0f, -8.8f}, stageF{5, 32.25f, 0.0f, -20.0f};

constexpr LorvikStep deepShelf = when(W::deep, lowShelf(4.7f, 522.0f, 0.43f));
constexpr float twiceDb = 6.0205999f; // a linear factor of 2

// The tone network sits between stages A and B. runShared does not handle its hook, so the head
// runs it, and the low-pass that follows is the section the head passes in.
constexpr LorvikStep frontSteps[] = {
    when(W::rhythm, gain(3.0f)),
    when(W::bassShift, lowShelf(2.0f, 745.0f, 0.68f, -0.8f)),
    stage(stageA),
    hook(H::toneNetwork),
    held(S::toneLowpass),
    lowShelf(-2.5f, 116.0f, 1.0f),
    highShelf(2.1f, 4190.0f, 0.7f),
    stage(stageB),
};

// The drive control acts twice at the start: the hook sets the level, and the held shelf is the
// one setLeadDrive redesigns. The signal then passes stages E, F and C, raised before E and F and
// C (18, 26 and 28 dB) and brought down after each.
constexpr LorvikStep leadSteps[] = {
    hook(H::leadDrive),
    held(S::leadDriveShelf),
    gain(18.0f),
    stage(stageE),
    gain(-30.5f),
    highpass(34.0f, 0.7f),
    lowShelf(-5.4f, 270.0f, 0.2f),
    lowpass(11900.0f, 0.4f),
    highShelf(6.1f, 10100.0f, 0.55f),
    when(W::leadBright, highShelf(5.2f, 1400.0f, 0.2f)),
    gain(26.0f),
    stage(stageF),
    gain(-28.0f),
    highpass15(),
    lowShelf(-7.4f, 114.0f, 0.42f, -1.4f),
    highShelf(-13.7f, 20000.0f, 0.7f),
    highShelf(-10.7f, 1310.0f, 0.2f),
    when(W::rhythmShelf, lowShelf(5.4f, 655.0f, 3.0f)),
    gain(28.0f),
    stage(stageCLead),
    gain(-37.0f),
    hook(H::reverb),
    deepShelf,
    highpass15(),
    highShelf(-7.3f, 12700.0f, 0.2f),
    gain(-7.0f),
    peak(1.7f, 1000.0f, 0.7f),
    highShelf(-15.0f, 11000.0f, 0.8f, -1.4f),
    lowShelf(-8.4f, 227.0f, 0.2f),
    when(W::midGainOff, highShelf(-7.0f, 80.0f, 0.99f, twiceDb)),
    when(W::midGainOff, prewarped(peak(-2.6f, 1960.0f, 0.71f))),
    when(W::midGainOff, prewarped(highShelf(1.1f, 2160.0f, 3.0f))),
    hook(H::leadLevel),
};

// The steps of both voicings are interleaved around the ones they share, so that the single reverb
// hook lies between stages C and D for either voicing. The second voicing reaches D through
// gain(-42.0f), the first through gain(-35.7f).
constexpr LorvikStep rhythmSteps[] = {
    lowShelf(-2.5f, 46.0f, 1.0f),
    highShelf(3.0f, 609.0f, 0.7f),
    highpass15(),
    when(second | W::headIII, peak(-15.0f, 126.0f, 4.84f, 0.7f)),
    when(second, peak(12.3f, 484.0f, 0.26f)),
    when(second, highShelf(-5.0f, 1440.0f, 0.2f)),
    when(second, highShelf(-15.0f, 3000.0f, 0.42f)),
    when(second, gain(8.0f)),
    when(second, stage(stageCSecond)),
    when(first, lowShelf(-7.5f, 107.0f, 1.0f)),
    when(first, highShelf(-13.2f, 10700.0f, 0.25f, -12.2f)),
    when(first, stage(stageCFirst)),
    highpass15(),
    hook(H::reverb),
    deepShelf,
    when(second, lowShelf(1.5f, 393.0f, 1.0f)),
    when(second, highShelf(13.2f, 1100.0f, 0.2f, -2.3f)),
    when(second, highShelf(-5.7f, 8540.0f, 0.67f)),
    when(second, gain(-42.0f)),
    when(second, stage(stageD)),
    when(second, gain(-5.0f)),
    when(second, lowShelf(-5.6f, 143.0f, 1.0f)),
    when(second, peak(3.8f, 1280.0f, 0.7f)),
    when(second, highShelf(1.9f, 2200.0f, 0.35f)),
    when(second | W::headIV, highShelf(-9.0f, 7000.0f, 1.0f)),
    when(second, gain(-7.0f)),
    when(first, gain(-35.7f)),
    when(first, stage(stageD)),
    when(first, lowShelf(4.1f, 88.0f, 1.0f)),
    when(first, highShelf(5.7f, 2200.0f, 0.35f)),
    when(W::headIII, peak(3.0f, 40.0f, 0.58f)),
    when(W::headIII, peak(-1.5f, 793.0f, 0.56f)),
    when(W::headIII, prewarped(peak(2.0f, 13000.0f, 0.25f))),
};

// The power-amp trim (-15.518937 dB) with its +5.5 dB; the output trims with their -19.2 dB.
constexpr float powerInputDb = -15.518937f + 5.5f;
// The sums are -49.08794 dB for the IV and -45.58794 dB for the III, so the IV is trimmed 3.5 dB
// lower.
constexpr float outputIVDb = -29.88794f - 19.2f, outputIIIDb = -26.38794f - 19.2f;
constexpr float leadShareDb = -0.5374430f, rhythmShareDb = -2.0474576f; // factors 0.94 and 0.79
// A combined mask asks for both conditions at once. For lead on the IV in power-amp mode 1 with
// the pentodes on, the plain gains before the power stage add up to 28.75 - 10.02 - 1 - 13.98 =
// 3.75 dB; on the III they come to 8.75 - 10.02 - 1 = -2.27 dB.
constexpr uint32_t leadIV = W::lead | W::headIV, leadIII = W::lead | W::headIII;
constexpr uint32_t firstIV = first | W::headIV, secondIV = second | W::headIV;

// The IV's 793 Hz peak with its factor 0.2 comes after the trims, so that it runs in the presence's pass.
constexpr LorvikStep powerSteps[] = {
    when(leadIV, gain(28.75f)),
    when(W::rhythm | W::headIV, gain(20.75f)),
    when(W::headIII, gain(8.75f)),
    gain(powerInputDb),
    when(W::powerAmpMode1, gain(-1.0f)),
    when(W::pentodesOff, gain(2.0f)),
    when(W::headIV, gain(-13.979400f)),
    when(W::headIV, peak(-1.5f, 793.0f, 0.56f)),
    held(S::presenceFirst),
    held(S::presenceSecond),
    held(S::presenceThird),
    hook(H::powerStage),
    hook(H::outputHighpass),
    when(W::headIV, gain(outputIVDb)),
    when(W::headIII, gain(outputIIIDb)),
    when(W::lead, gain(11.0f)),
    when(W::lead, hook(H::leadEnvelope)),
    when(W::lead, lowShelf(2.1f, 186.0f, 1.0f)),
    when(W::lead, lowShelf(5.6f, 130.0f, 0.7f)),
    when(W::lead, highShelf(3.5f, 5790.0f, 2.05f)),
    when(W::lead, highpass15()),
    when(leadIV, peak(4.0f, 220.0f, 0.5f)),
    when(leadIV, gain(5.0f)),
    when(leadIII, gain(11.0f)),
    when(W::rhythm, gain(15.0f)),
    when(second, lowShelf(4.0f, 118.0f, 1.0f)),
    when(second, peak(0.9f, 270.0f, 0.2f)),
    when(second, highShelf(-2.1f, 10400.0f, 0.7f)),
    when(second | W::headIII, gain(-1.0f)),
    when(first | W::headIII, gain(-4.0f)),
    when(secondIV, lowShelf(7.0f, 700.0f, 1.0f)),
    when(secondIV, hook(H::rhythm2Low)),
    when(secondIV, peak(-5.5f, 550.0f, 0.7f)),
    when(secondIV, hook(H::rhythm2Mid)),
    when(secondIV, hook(H::rhythm2High)),
    when(secondIV, gain(-1.4f)),
    when(firstIV, lowShelf(7.0f, 700.0f, 1.0f)),
    when(firstIV, lowShelf(-3.0f, 170.0f, 1.0f, 4.0f)),
    when(firstIV, peak(-5.3f, 347.0f, 0.7f)),
    when(firstIV, hook(H::rhythm1Voicing)),
    when(firstIV, gain(-8.4f)),
    when(firstIV, hook(H::rhythm1Presence)),
    when(W::powerAmpMode1 | W::headIV, gain(5.0f)),
    when(W::powerAmpMode0 | W::headIV, gain(1.0f)),
    when(W::pentodesOff, prewarped(peak(1.0f, 2300.0f, 0.7f, 1.0f))),
    when(W::powerAmpMode1 | W::headIII, gain(-1.0f)),
    when(W::powerAmpMode0 | W::headIII, gain(-5.0f)),
    when(leadIII, gain(leadShareDb + 5.0f)),
    when(W::rhythm | W::headIII, gain(rhythmShareDb + 7.0f)),
};
// A step that takes one of these tables past the chain's limit stops the build here instead of
// overrunning at run time.
static_assert(std::size(powerSteps) <= LorvikChain::mostSteps && std::size(leadSteps) <= LorvikChain::mostSteps &&
              std::size(rhythmSteps) <= LorvikChain::mostSteps);
} // namespace

// The spans of all four functions point into constant tables with static storage, so a chain can
// hold one for as long as it lives.
std::span<const LorvikStep> lorvikFrontPath()
{
    return frontSteps;
}

std::span<const LorvikStep> lorvikLeadPath()
{
    return leadSteps;
}

std::span<const LorvikStep> lorvikRhythmPath()
{
    return rhythmSteps;
}

std::span<const LorvikStep> lorvikPowerPath()
{
    return powerSteps;
}

} // namespace QN::ZRB::FX::VN3
