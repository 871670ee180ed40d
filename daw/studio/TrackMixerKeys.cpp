/*
 * Maps a mixer property key to its descriptor through one fixed table, which both functions
 * search. displayText reads the property from the item and hands it, with the descriptor found, to
 * the shared formatter.
 */
#include "daw/studio/TrackMixerKeys.h"

#include "daw/DawIdentifiers.h"

#include <array>

namespace IDs = QN::DAW::IDs;

namespace TrackMixerKeys
{
namespace
{
struct MixerKey
{
    // A reference, so the identifier it names must outlive the table.
    const juce::Identifier& key;
    Models::ParameterDescriptor descriptor;
};

const std::array<MixerKey, 7>& mixerKeys()
{
    // Built on the first call and kept until the program ends, so the descriptor pointers handed
    // out stay valid.
    static const std::array<MixerKey, 7> keys = {{
        {IDs::volumeFader, {1, "", 1.0f, 0, 2, "%02.1f dB", 17, 0, 2, 17, false}},
        {IDs::panSlider, {2, "", 0, -4, 4, nullptr, 11, 0, 1, 1, false}},
        {IDs::auxFader1, {3, "", 0, 0, 1, "%02.1f dB", 8, 0, 1, 8, false}},
        {IDs::auxFader2, {4, "", 0, 0, 1, "%02.1f dB", 8, 0, 1, 8, false}},
        {IDs::eqLowKnob, {20, "", 0, -15, 15, "%02.1f dB", 1, -15, 15, 1, false}},
        {IDs::eqMidKnob, {23, "", 0, -15, 15, "%02.1f dB", 1, -15, 15, 1, false}},
        {IDs::eqHiKnob, {26, "", 0, -15, 15, "%02.1f dB", 1, -15, 15, 1, false}},
    }};
    return keys;
}
} // namespace

const Models::ParameterDescriptor* descriptorOf(const juce::Identifier& key)
{
    for (const auto& entry : mixerKeys())
        if (entry.key == key) return &entry.descriptor;
    return nullptr;
}

juce::String displayText(const juce::ValueTree& item, const juce::Identifier& key)
{
    const auto* descriptor = descriptorOf(key);
    if (descriptor == nullptr) return {};
    // The property is found under the same key that selected the descriptor; an absent one is
    // formatted as position 0.
    return Models::displayText(*descriptor, float(item.getProperty(key, 0.0f)));
}
} // namespace TrackMixerKeys
