/*
 * Turns parsed manifest items into named sample buffers. For each item the names are claimed
 * first, then the item's kind selects a synthesiser, which gets the item with a checked rate and
 * length. A cabinet yields several buffers from one description; the other kinds yield one each.
 * An exception from any item ends the whole build, and no partial list is returned.
 */
#include "resources/synth/ResourceSet.h"

#include "resources/synth/CabinetSynth.h"
#include "resources/synth/EqualiserSynth.h"
#include "resources/synth/MicrophoneSynth.h"
#include "resources/synth/RoomSynth.h"
#include "resources/synth/SpringTankSynth.h"
#include "resources/synth/SynthFilter.h"

#include <set>
#include <stdexcept>

namespace Resources
{
namespace
{
// Runs parallel to the placements below: the same index must mean the same microphone position in
// both.
const char* const placementSuffixes[] = {"_ON_NEAR", "_OFF_NEAR", "_ON_FAR", "_OFF_FAR"};
const MicPlacement placements[] = {MicPlacement::nearOn, MicPlacement::nearOff, MicPlacement::farOn,
                                   MicPlacement::farOff};

struct Format
{
    double rate;
    std::size_t frames;
};

// The rate and length of an item: its own "rate" and "samples" or "seconds", else the kind's defaults.
Format formatOf(const ManifestItem& item, double defaultRate, double defaultFrames)
{
    const double rate = item.number("rate", defaultRate);
    // "seconds" wins over "samples". With a new "rate" alone the frame count stays, so the
    // duration changes: 2048 frames last 43 ms at 48 kHz and 21 ms at 96 kHz.
    double frames = item.number("samples", defaultFrames);
    if (item.values.count("seconds")) frames = item.number("seconds") * rate;
    // Guards the later allocations and filter designs; the upper length limit is 20 seconds at the
    // item's own rate.
    if (rate < 8000 || rate > 192000 || frames < 16 || frames > 20 * rate)
        throw std::runtime_error(item.name + ": rate or length out of range");
    return {rate, static_cast<std::size_t>(frames)};
}

BuiltResource made(std::string name, const std::vector<double>& h, double rate)
{
    // The synthesis runs in double precision; samples are narrowed to float here, at the end, and
    // the rate is cut to whole hertz.
    return {std::move(name), std::vector<float>(h.begin(), h.end()), static_cast<uint32_t>(rate)};
}

// The names built here must match those of resourceNames, which checks them for duplicates without
// building anything.
void buildCabinet(const ManifestItem& item, std::vector<BuiltResource>& out)
{
    const auto cab = CabinetDescription::from(item);
    const auto [rate, frames] = formatOf(item, 48000, 2048);
    out.push_back(made(item.name + "_IMPED.wav", cabinetImpedance(cab, rate, frames), rate));
    for (int p = 0; p < 4; ++p)
        out.push_back(made(item.name + placementSuffixes[p] + ".wav",
                           cabinetPosition(cab, placements[p], rate, frames), rate));
    if (cab.tweeter) out.push_back(made(item.name + "_TW.wav", cabinetTweeter(cab, rate, frames), rate));
}

// A finished cabinet recording: the near on-axis cabinet heard through a microphone.
std::vector<double> speakerResponse(const ManifestItem& item, double rate, std::size_t frames)
{
    const auto cab = CabinetDescription::from(item);
    // The copy lets one item describe both parts: its "mic" word becomes the "type" that
    // microphoneResponse reads, and keys such as "diaphragm" or "highcut" reach the microphone
    // unchanged.
    ManifestItem mic = item;
    mic.values["type"] = item.text("mic", "dynamic");
    // The microphone gets half the frames, 1024 of the default 2048, and the convolution is cut to
    // the full length.
    auto h = convolve(cabinetPosition(cab, MicPlacement::nearOn, rate, frames),
                      microphoneResponse(mic, rate, frames / 2), frames);
    // Convolving multiplies the two levels at 1 kHz, so the product is scaled again.
    normaliseAt(h, 1000, rate, 1.0);
    return h;
}

void buildOne(const ManifestItem& item, std::vector<BuiltResource>& out)
{
    if (item.kind == "cabinet") return buildCabinet(item, out);
    using Synth = std::vector<double> (*)(const ManifestItem&, double, std::size_t);
    // A new single-buffer kind needs just a row in the table below, given a function of this
    // signature. The rate and frame count are defaults that the item can override; 110250 frames
    // at 44.1 kHz are 2.5 seconds.
    struct Kind
    {
        const char* name;
        Synth synth;
        double rate;
        double frames;
    };
    static const Kind kinds[] = {
        {"mic", &microphoneResponse, 48000, 1024},      {"speaker", &speakerResponse, 48000, 2048},
        {"spring", &springTankResponse, 44100, 110250}, {"room", &roomResponse, 44100, 114660},
        {"filter", &equaliserResponse, 44100, 8192},
    };
    for (const auto& kind : kinds)
        if (item.kind == kind.name)
        {
            const auto [rate, frames] = formatOf(item, kind.rate, kind.frames);
            out.push_back(made(item.name, kind.synth(item, rate, frames), rate));
            return;
        }
    throw std::runtime_error("manifest line " + std::to_string(item.line) + ": unknown kind \"" + item.kind +
                             "\"");
}
} // namespace

std::vector<std::string> resourceNames(const ManifestItem& item)
{
    if (item.kind != "cabinet") return {item.name};
    std::vector<std::string> names = {item.name + "_IMPED.wav"};
    for (const char* suffix : placementSuffixes)
        names.push_back(item.name + suffix + ".wav");
    if (item.number("tweeter", 0) != 0) names.push_back(item.name + "_TW.wav");
    return names;
}

std::vector<BuiltResource> buildResources(const std::vector<ManifestItem>& items)
{
    std::vector<BuiltResource> out;
    // Shared by all items, so a cabinet piece also clashes with another item that spells out the
    // same name. The check precedes buildOne, which spares the synthesis of a duplicate.
    std::set<std::string> seen;
    for (const auto& item : items)
    {
        for (const auto& name : resourceNames(item))
            if (!seen.insert(name).second)
                throw std::runtime_error("manifest line " + std::to_string(item.line) + ": \"" + name +
                                         "\" is listed twice");
        buildOne(item, out);
    }
    return out;
}

} // namespace Resources
