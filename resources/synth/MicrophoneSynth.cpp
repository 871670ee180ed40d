/*
 * Models a microphone as a short chain of filters whose corners come from a table of kinds, from
 * the manifest item and from a seeded spread. The chain's impulse response is faded out and then
 * scaled to its reference level.
 */
#include "resources/synth/MicrophoneSynth.h"

#include "resources/synth/SeededRandom.h"
#include "resources/synth/SynthFilter.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace Resources
{
namespace
{
// The defaults of a kind: low cut, presence peak (frequency, gain, Q), high cut and its Q, low-mid warmth.
struct MicKind
{
    double lowCut;
    double presenceHz;
    double presenceDb;
    double presenceQ;
    double highCut;
    double highQ;
    double warmthDb;
};

const MicKind& kindNamed(const std::string& name)
{
    // Static, so the reference returned here stays valid after the call.
    static const std::map<std::string, MicKind> kinds = {
        {"dynamic", {60, 5000, 5.0, 1.4, 12500, 0.8, 0.0}},
        {"condenser", {25, 10000, 2.0, 1.0, 19000, 0.7, 0.5}},
        {"ribbon", {25, 3000, -1.0, 0.7, 7500, 0.55, 2.0}},
        {"tube", {30, 8000, 2.0, 0.9, 16000, 0.6, 1.5}},
    };
    return namedChoice(kinds, name, "microphone kind");
}
} // namespace

std::vector<double> microphoneResponse(const ManifestItem& item, double fs, std::size_t n)
{
    const std::string kindName = item.text("type", "dynamic");
    const MicKind& kind = kindNamed(kindName);
    const bool large = item.text("diaphragm", "small") == "large";
    SeededRandom random(static_cast<uint32_t>(item.number("seed")));
    // Spreads a frequency by up to 5 % either way, so that items of one kind with different seeds
    // differ.
    const auto vary = [&random](double x) { return x * random.uniform(0.95, 1.05); };
    // Keeps the presence and high-cut corners below half the sample rate: 21600 Hz at 48 kHz, but
    // 3600 Hz at 8 kHz.
    const double top = 0.45 * fs;
    // The braces evaluate in order, so each corner takes a fixed place in the random sequence;
    // reordering the filters changes the sound of existing seeds.
    std::vector<SynthFilter> filters = {
        SynthFilter::highpass(vary(item.number("lowcut", kind.lowCut)), 0.7, fs),
        SynthFilter::peak(std::min(vary(item.number("presence", kind.presenceHz)), top),
                          kind.presenceDb + (large ? 1.0 : 0.0), kind.presenceQ, fs),
        SynthFilter::lowpass(std::min(vary(item.number("highcut", kind.highCut)), top), kind.highQ, fs),
        SynthFilter::lowShelf(180, kind.warmthDb + (large ? 1.5 : 0.0), fs),
    };
    if (kindName == "ribbon")
        filters.push_back(SynthFilter::lowpass(std::min(vary(kind.highCut * 1.9), top), 0.7, fs));
    if (kindName == "tube") filters.push_back(SynthFilter::peak(vary(150), 1.0, 2.0, fs));
    auto h = filteredImpulse(filters, n);
    fadeTail(h, 0.125);
    // Comes after the fade, which would otherwise shift the level just set.
    normaliseAt(h, 1000, fs, 1.0);
    return h;
}

} // namespace Resources
