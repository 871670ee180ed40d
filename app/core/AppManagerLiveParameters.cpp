/*
 * Builds the ordered list of parameter ids that the live page shows for a section. Show groups of
 * the model's definition come first; without them, an amp with switches that choose its controls
 * takes a list fixed in code. Any other model gets its bypass, then its permitted switches, then
 * its other permitted parameters, with the exclusion tables applied through
 * canParameterBeShownInLiveMode.
 */
#include "app/core/AppManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace
{
using Ids = std::vector<int>;

// Parameters the live page never offers, by effect index (stomps and post effects).
const std::map<int, Ids> effectExclusions = {
    {4, {4}},  {24, {15}},    {26, {2, 3}}, {27, {1}}, {28, {7}},    {39, {4}},
    {40, {3}}, {45, {1, 3}},  {49, {1, 2}}, {57, {4}}, {67, {7}},    {69, {12}},
    {72, {5}}, {74, {0, 10}}, {75, {3}},    {76, {3}}, {77, {1, 6}}, {78, {30}},
};

// The same by amp index.
const std::map<int, Ids> ampExclusions = {
    {14, {7}},
    {27, {7}},
    {28, {8, 12}},
    {29, {8, 12}},
    {37, {3}},
    {38, {0, 6, 7}},
    {40, {0, 4, 5}},
    {41, {0}},
    {43, {0}},
    {49, {6}},
    {50, {1, 3, 9, 11, 17, 19, 27, 33, 34}},
    {52, {0}},
    {53, {3}},
    {54, {3, 4}},
    {55, {1}},
    {58, {3}},
    {59, {2, 13}},
};

// Amp switches that choose which of the amp's controls the page shows.
const std::map<int, Ids> switchingAmpParameters = {
    {24, {19, 21}}, {25, {9}}, {30, {18}}, {31, {18}}, {32, {12}}};

// Engine names of amp parameters that only link the amp to its cabinet and microphone.
constexpr std::array hiddenAmpNames = {"MicModel", "knob2", "knob3", "knob4", "knob5",
                                       "knob6",    "knob7", "knob8", "knob9"};

bool listed(const std::map<int, Ids>& table, int model, int parameter)
{
    const auto found = table.find(model);
    // A model without a row in the table has nothing listed.
    return found != table.end() && std::ranges::find(found->second, parameter) != found->second.end();
}

// The fixed lists of the amps whose switches choose among their controls, from the truncated values of
// the switches (read through `value`).
template <class Value> Ids fixedAmpList(int amp, Value value)
{
    switch (amp)
    {
    case 24:
    {
        // Switch 19 picks the main set of controls, 21 varies it, and 10 matters only while 19 is
        // on. With 19 = 1, 21 = 0 and 10 = 1 the second list is returned, with 10 rather than 9 in
        // ninth place.
        const bool p19 = value(19) == 1, p21 = value(21) == 1, p10 = value(10) == 1;
        if (!p19) return {11, 19, 20, 21, 23, 0, 6, 8, p21 ? 15 : 14, p21 ? 3 : 2, 26, 17, 18};
        if (!p21) return {11, 19, 20, 21, 24, 22, 1, 7, p10 ? 10 : 9, 16, 4, 26, 17, 18};
        return {11, 19, 20, 21, 25, 1, 7, p10 ? 10 : 9, 16, 5, 26, 17, 18};
    }
    case 25:
        return {11, 8, 9, 10, 14, 0, 1, 3, 4, 5, 6, 7, value(9) == 1 ? 15 : 2};
    case 30:
    case 31:
    {
        const int p18 = value(18);
        // The controls come in groups of three, one for each position, and set is the offset into
        // each group. A value of 1 gives 20, 1, 4, 7, 10, 13, 16 after the five fixed ids; any
        // value other than 0 and 1 selects the third position.
        const int set = p18 == 0 ? 0 : p18 == 1 ? 1 : 2;
        return {25, 18, 22, 23, 24, 19 + set, set, 3 + set, 6 + set, 9 + set, 12 + set, 15 + set};
    }
    case 32:
        return {18, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, value(12) == 1 ? 5 : 4, 6, 7, 8, 9, 10};
    default:
        // Each amp in switchingAmpParameters needs a case above, since
        // getParametersToShowInLiveMode returns this list as it is and the page would be empty.
        return {};
    }
}
} // namespace

std::vector<int> AppManager::getParametersToShowInLiveMode(Section section) const
{
    // An empty list is accepted as an answer too; only nullopt goes on to the rules below.
    if (auto visible = getOnlyVisibleParametersToShowInLiveMode(section)) return std::move(*visible);
    const SectionView view = this->section(section);
    const std::vector<ParamId> ids = view.parameterIds();
    if (std::ranges::any_of(ids, [&](ParamId id) { return doesModelParameterHideOtherParameters(view[id]); }))
        return getOnlyVisibleAmpParametersToShowInLiveMode();
    const ParamId bypass = view.bypassId();
    // The bypass leads the list without being checked against the exclusions, and the loop skips
    // it so that it appears once.
    Ids list = {bypass.value};
    // Two passes put switches ahead of the rest while keeping the id order within each. Ids 0, 1,
    // 2, 3 with bypass 2 and switch 3 become 2, 3, 0, 1.
    for (const bool switches : {true, false})
        for (const ParamId id : ids)
            if (view.isSwitch(id) == switches && id != bypass && canParameterBeShownInLiveMode(view[id]))
                list.push_back(id.value);
    return list;
}

bool AppManager::canParameterBeShownInLiveMode(ParameterRef parameter) const
{
    const int id = parameter.id.value;
    // A parameter in the visible group is allowed whatever the exclusion tables say. One that is
    // missing from it is not refused here but goes on to the checks below.
    if (const auto visible = getOnlyVisibleParametersToShowInLiveMode(parameter.section);
        visible && std::ranges::find(*visible, id) != visible->end())
        return true;
    const SectionView view = section(parameter.section);
    if (holdsEffect(parameter.section)) return !listed(effectExclusions, view.model().index, id);
    if (parameter.section != Section::amp) return true;
    if (parameter.id == view.cabId()) return false;
    // This is the section's own name, not the live page's replacement, because hiddenAmpNames
    // holds engine names.
    const std::string name = view.name(parameter.id);
    if (std::ranges::find(hiddenAmpNames, name) != hiddenAmpNames.end()) return false;
    return !listed(ampExclusions, view.model().index, id);
}

bool AppManager::doesModelParameterHideOtherParameters(ParameterRef parameter) const
{
    const int id = parameter.id.value;
    // Being named in any group's rule is enough, whatever the parameter's present value, since
    // changing it can bring another group into view.
    if (const auto* show = liveDictionaryForModel(liveModelInSection(parameter.section)))
        for (const LiveMode::ShowGroup& group : *show)
            if (group.rule && std::ranges::any_of(*group.rule, [&](const LiveMode::Condition& c)
                                                  { return c.parameter == id; }))
                return true;
    return parameter.section == Section::amp &&
           listed(switchingAmpParameters, section(Section::amp).model().index, id);
}

std::vector<int> AppManager::getOnlyVisibleAmpParametersToShowInLiveMode() const
{
    const SectionView amp = section(Section::amp);
    return fixedAmpList(amp.model().index,
                        [&amp](int parameter) { return LiveMode::truncated(amp.value(ParamId(parameter))); });
}
