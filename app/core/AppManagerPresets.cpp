// The core's side of the presets manager: presets applied to the rig with their MIDI bindings, the rig
// written as a preset, and the model a preset holds in a section.
#include "app/core/AppManager.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <cmath>
#include <utility>

namespace
{
using Rule = void (*)(std::vector<float>&);

// value[position] := change(value[position]), when the list reaches the position.
template <size_t position, float (*change)(float)> void rescale(std::vector<float>& values)
{
    if (position < values.size()) values[position] = change(values[position]);
}

// value × numerator / denominator, the factor rounded once (as a float literal of it would be).
template <int numerator, int denominator> float times(float value)
{
    return value * (float(numerator) / float(denominator));
}

float halfRoot(float value)
{
    return std::sqrt(value) * 0.5f;
}

// The amps whose values older presets store on another scale, with the change of each.
constexpr std::pair<int, Rule> conversions[] = {
    {0,
     [](std::vector<float>& v)
     {
         rescale<0, times<18, 100>>(v);
         rescale<5, times<1, 4>>(v);
     }},
    {1, rescale<4, times<1, 4>>},
    {2, rescale<5, times<1, 4>>},
    {3,
     [](std::vector<float>& v)
     {
         rescale<5, times<1, 4>>(v);
         rescale<6, halfRoot>(v);
     }},
    {6, rescale<5, times<1, 5>>},
    {8, rescale<4, times<1, 2>>},
    {9, rescale<0, times<1, 2>>},
    {16, rescale<5, halfRoot>},
    {17, rescale<0, times<1, 4>>},
};
} // namespace

void AppManager::convertAmpParameters(int amp, std::vector<float>& values)
{
    for (const auto& [index, rule] : conversions)
        if (index == amp) rule(values);
}

void AppManager::convertPreset(SinglePreset& preset)
{
    if (!(preset.version < currentPresetVersion)) return;
    const int amp = presetsManagerModelIndexInPreset(preset, RigSection::amp);
    if (amp != -1) convertAmpParameters(amp, preset.sections[RigSection::amp].values);
}

bool AppManager::presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                           bool applyAsync)
{
    for (std::vector<MidiAssociation>& saved : lastMidiAssociations)
        saved.clear();
    notifications().post(Platform::Notifications::Core::presetAboutToLoad);
    SinglePreset converted = preset;
    convertPreset(converted);
    if (tree) env.controllers->readBindings(*tree);
    bridge->applyPreset(converted.sections, applyAsync);
    return tree != nullptr;
}

std::unique_ptr<XmlUtils::Node> AppManager::presetsManagerSaveCurrentStateToXmlNode(SinglePreset&)
{
    std::unique_ptr<XmlUtils::Node> tree = SinglePreset::createXml(*bridge);
    env.controllers->writeBindings(*tree);
    return tree;
}

int AppManager::presetsManagerModelIndexInPreset(const SinglePreset& preset, int section)
{
    if (!RigSection::isValid(section)) return -1;
    const std::string& code = preset.sections[size_t(section)].code;
    return code.empty() ? -1 : bridge->modelIndexForCode(code, section);
}
