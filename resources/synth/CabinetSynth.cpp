/*
 * Builds impulse responses for a speaker cabinet by sending an impulse through chains of filters,
 * then fading and scaling what comes out. A description is read and range-checked from a manifest
 * item, and the three generators work from it with a sample rate and a length in samples. The
 * microphone response shapes one cone first, then adds delayed copies of it for the other cones
 * and the reflections. Random detail comes from generators seeded by the description and made
 * afresh in each call.
 */
#include "resources/synth/CabinetSynth.h"

#include "resources/synth/SeededRandom.h"
#include "resources/synth/SynthFilter.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace Resources
{
namespace
{
constexpr double speedOfSound = 343.0;

// The character of a speaker family: where its cone breaks up and how strongly, how far its top reaches,
// how tight its low end is and how much midrange it keeps.
struct Voice
{
    // Stated for a 12 inch cone and scaled by sqrt(12 / size): 2300 Hz becomes about 2520 Hz on a
    // 10 inch one.
    double breakupHz;
    double breakupDb;
    double topScale;
    double lowQ;
    double midDb;
};

const Voice& voiceNamed(const std::string& name)
{
    static const std::map<std::string, Voice> voices = {
        {"vintage", {2300, 5.0, 0.95, 1.0, 1.0}}, {"modern", {3300, 5.5, 1.05, 1.25, -2.5}},
        {"bass", {1500, 3.0, 0.75, 0.9, 0.0}},    {"bright", {3800, 6.0, 1.2, 1.0, 0.0}},
        {"dark", {1900, 3.5, 0.72, 0.95, 1.5}},   {"alnico", {2100, 3.5, 0.9, 0.9, 2.0}},
        {"heavy", {3000, 6.5, 1.0, 1.35, -3.5}},  {"warm", {2000, 3.0, 0.82, 0.85, 2.5}},
        {"tight", {3200, 5.0, 1.0, 1.5, -1.5}},   {"stack", {2800, 6.0, 1.0, 1.3, -2.0}},
    };
    return namedChoice(voices, name, "cabinet voice");
}

double coneResonance(double size)
{
    return 1100.0 / size;
}
double coneTop(const CabinetDescription& cab)
{
    return 62000.0 / cab.size * voiceNamed(cab.voice).topScale;
}

// The response of one cone on or off its axis, with the box around it.
std::vector<double> coneResponse(const CabinetDescription& cab, bool offAxis, double fs, std::size_t n,
                                 SeededRandom& random)
{
    // Both axis cases make the same draws in the same order, so one seed gives the on-axis and
    // off-axis responses the same break-up frequencies.
    const Voice& voice = voiceNamed(cab.voice);
    const double resonance = coneResonance(cab.size);
    const double top = coneTop(cab);
    std::vector<SynthFilter> filters;
    if (cab.openBack)
    {
        filters.push_back(SynthFilter::highpass(resonance * 1.6, 0.6, fs));
        filters.push_back(SynthFilter::highpass(resonance, 0.5, fs));
    }
    else
    {
        filters.push_back(SynthFilter::highpass(resonance * 1.35, voice.lowQ, fs));
        // The enclosure's first two standing waves, set by its size.
        const double depth = 0.3 + 0.12 * cab.count * cab.size / 12.0;
        // One 12 inch cone gives a depth of 0.42 m and peaks near 408 and 653 Hz; four give 0.78 m
        // and about 220 and 352 Hz.
        filters.push_back(SynthFilter::peak(speedOfSound / (2 * depth), 2.5, 5.0, fs));
        filters.push_back(SynthFilter::peak(1.6 * speedOfSound / (2 * depth), 1.5, 6.0, fs));
    }
    filters.push_back(SynthFilter::lowpass(top, 0.9, fs));
    // The cap keeps the corner below half the sample rate: a 4 inch bright cone asks for 23250 Hz,
    // which at 44.1 kHz becomes 19845 Hz.
    filters.push_back(SynthFilter::lowpass(std::min(top * 1.25, 0.45 * fs), 0.6, fs));
    filters.push_back(SynthFilter::peak(500, voice.midDb, 0.8, fs));
    const double breakup = voice.breakupHz * std::sqrt(12.0 / cab.size);
    const double beaming = offAxis ? 0.45 : 1.0;
    const double spread[3] = {1.0, 1.45, 2.1};
    const double weight[3] = {1.0, 0.8, 0.6};
    for (int k = 0; k < 3; ++k)
    {
        const double hz = std::min(breakup * spread[k] * random.uniform(0.92, 1.08), 0.4 * fs);
        filters.push_back(
            SynthFilter::peak(hz, voice.breakupDb * weight[k] * beaming, random.uniform(3.0, 5.0), fs));
    }
    filters.push_back(SynthFilter::peak(breakup * 0.7 * random.uniform(0.95, 1.05), -3.0, 2.0, fs));
    if (offAxis) filters.push_back(SynthFilter::lowpass(top * 0.55, 0.7, fs));
    auto h = filteredImpulse(filters, n);
    if (cab.openBack)
    {
        // The back wave comes round the open back inverted, late by the cabinet's depth, without its top.
        std::vector<double> back = h;
        SynthFilter::lowpass(1200, 0.7, fs).apply(back);
        // 0.25 m of travel is 34 samples at 48 kHz after truncation. The filter ran on a copy, so
        // the front wave in h keeps its top.
        addDelayed(h, back, static_cast<std::size_t>(0.25 / speedOfSound * fs), -0.35);
    }
    return h;
}
} // namespace

CabinetDescription CabinetDescription::from(const ManifestItem& item)
{
    CabinetDescription cab;
    cab.size = item.number("size");
    cab.count = static_cast<int>(item.number("count"));
    const std::string back = item.text("back", "closed");
    if (back != "open" && back != "closed")
        throw std::runtime_error(item.name + ": back must be open or closed");
    cab.openBack = back == "open";
    cab.voice = item.text("voice", "vintage");
    voiceNamed(cab.voice);
    cab.tweeter = item.number("tweeter", 0) != 0;
    cab.seed = static_cast<uint32_t>(item.number("seed"));
    // Checked after the count was truncated, so 0.9 becomes 0 and is refused. Cone size is a
    // divisor in the formulas above, which the lower bound keeps away from zero.
    if (cab.size < 4 || cab.size > 18 || cab.count < 1 || cab.count > 8)
        throw std::runtime_error(item.name + ": cone size or count out of range");
    return cab;
}

std::vector<double> cabinetPosition(const CabinetDescription& cab, MicPlacement placement, double fs,
                                    std::size_t n)
{
    const bool far = placement == MicPlacement::farOn || placement == MicPlacement::farOff;
    const bool offAxis = placement == MicPlacement::nearOff || placement == MicPlacement::farOff;
    // Seeded without the placement, so all four placements share the same cone detail; the second
    // generator mixes the placement in, giving each its own delays.
    SeededRandom coneRandom(cab.seed);
    const auto cone = coneResponse(cab, offAxis, fs, n, coneRandom);
    SeededRandom placeRandom(cab.seed * 7919u + static_cast<uint32_t>(placement));
    std::vector<double> h(n, 0.0);
    const auto ms = [fs](double t) { return static_cast<std::size_t>(t * 0.001 * fs); };
    const std::size_t arrival = far ? ms(1.0) : 0;
    addDelayed(h, cone, arrival, 1.0);
    // The other cones: faint and late next to one cone, nearly as loud and close together from afar.
    for (int k = 1; k < std::min(cab.count, 4); ++k)
    {
        // At most three extra cones are added, even for a cabinet of eight. Near delays grow with
        // k, up to 5.4 ms for the third.
        const double late = far ? placeRandom.uniform(0.1, 0.5) : placeRandom.uniform(0.9, 1.8) * k;
        addDelayed(h, cone, arrival + ms(late), far ? 0.7 : 0.2);
    }
    if (far)
    {
        // Copied before any reflection is added, so reflections are not reflected again. It
        // already holds the arrival delay, so the 2.8 ms count from the direct sound.
        std::vector<double> dull = h;
        SynthFilter::lowpass(4000, 0.7, fs).apply(dull);
        addDelayed(h, dull, ms(2.8), 0.5);
        for (int k = 0; k < 2; ++k)
            addDelayed(h, dull, ms(placeRandom.uniform(4.0, 9.0)), placeRandom.uniform(-0.4, 0.4));
        SynthFilter::lowpass(9000, 0.6, fs).apply(h);
    }
    else
    {
        SynthFilter::lowShelf(200, 3.0, fs).apply(h);
    }
    fadeTail(h, 0.125);
    // Scaled last, because the steps above also change the level at 1 kHz.
    normaliseAt(h, 1000, fs, 1.0);
    return h;
}

std::vector<double> cabinetImpedance(const CabinetDescription& cab, double fs, std::size_t n)
{
    const double resonance = coneResonance(cab.size) * (cab.openBack ? 1.0 : 1.35);
    auto h =
        filteredImpulse({SynthFilter::peak(resonance, 6.0, 2.5, fs), SynthFilter::highShelf(2000, 4.0, fs),
                         SynthFilter::lowpass(std::min(18000.0, 0.45 * fs), 0.7, fs)},
                        n);
    fadeTail(h, 0.125);
    normaliseAt(h, 1000, fs, 1.0);
    return h;
}

std::vector<double> cabinetTweeter(const CabinetDescription& cab, double fs, std::size_t n)
{
    SeededRandom random(cab.seed * 31u + 5u);
    const double cut = random.uniform(3200, 3800);
    auto h = filteredImpulse({SynthFilter::highpass(cut, 0.7, fs), SynthFilter::highpass(cut, 0.7, fs),
                              SynthFilter::peak(random.uniform(8000, 10000), 3.0, 1.5, fs),
                              SynthFilter::lowpass(std::min(16000.0, 0.45 * fs), 0.7, fs)},
                             n);
    fadeTail(h, 0.125);
    // The two high-passes leave little at 1 kHz, so the level is set at 8 kHz, inside the horn's
    // band.
    normaliseAt(h, 8000, fs, 0.5);
    return h;
}

} // namespace Resources
