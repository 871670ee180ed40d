/*
 * Works out how the live page presents a section's model, using the definition that ModelFaces
 * holds for it: which parameters appear, their names and value texts, and which parameter MIDI
 * learn uses. Lookups start from the model now in the section, so their answers change when it is
 * exchanged. Names, texts and learned ids fall back to the section's own data when the definition
 * has no entry.
 */
#include "app/core/AppManager.h"

#include "app/core/ModelFaces.h"

#include <cmath>

namespace
{
// A value of the table's maps, which are keyed by integers: only a whole number finds a key.
std::optional<int> wholeKey(float value)
{
    // 2147483520 is the largest float below the int limit, so the cast cannot overflow; infinities
    // and NaN are turned away too. 3.0 gives key 3, while 2.5 gives none.
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) > 2147483520.0f)
        return std::nullopt;
    return int(value);
}

bool holds(const LiveMode::Condition& condition, float current)
{
    if (condition.op == "!=") return condition.value != current;
    if (condition.op == ">=") return current >= condition.value;
    if (condition.op == "<") return current < condition.value;
    // Any operator text not matched above is treated as equality.
    return condition.value == current;
}

template <class Map, class Key> const typename Map::mapped_type* entry(const Map& map, Key key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
} // namespace

const LiveMode::Definition* AppManager::liveDefinitionsForModel(ModelId model)
{
    const ModelFace* face = ModelFaces::of(model);
    return face ? face->live : nullptr;
}

const std::vector<LiveMode::ShowGroup>* AppManager::liveDictionaryForModel(ModelId model)
{
    const LiveMode::Definition* definition = liveDefinitionsForModel(model);
    // Null covers both a model without a definition and a definition without show groups.
    return definition && definition->show ? &*definition->show : nullptr;
}

ModelId AppManager::liveModelInSection(Section section) const
{
    // The index is checked before the section is read; an invalid section yields a default
    // ModelId.
    return sectionAt(index(section)) ? this->section(section).model() : ModelId{};
}

bool AppManager::parametersToShowLiveMatchesRule(const std::vector<LiveMode::Condition>* rule,
                                                 Section section) const
{
    // A group without a rule always matches, so groups placed after it are never reached.
    if (!rule) return true;
    const SectionView view = this->section(section);
    for (const LiveMode::Condition& condition : *rule)
    {
        const float current = float(LiveMode::truncated(view.value(ParamId(condition.parameter))));
        if (!holds(condition, current)) return false;
    }
    return true;
}

std::optional<std::vector<int>> AppManager::getOnlyVisibleParametersToShowInLiveMode(Section section) const
{
    const auto* show = liveDictionaryForModel(liveModelInSection(section));
    if (!show) return std::nullopt;
    // A lone group is used as it stands, without testing its rule.
    if (show->size() == 1) return show->front().parameters;
    for (const LiveMode::ShowGroup& group : *show)
        if (parametersToShowLiveMatchesRule(group.rule ? &*group.rule : nullptr, section))
            return group.parameters;
    // An empty list means that groups exist but none matches, so nothing is shown. It differs from
    // nullopt, which makes getParametersToShowInLiveMode build a list by other means.
    return std::vector<int>{};
}

std::string AppManager::getLiveModelParameterName(ParameterRef parameter) const
{
    const auto* definition = liveDefinitionsForModel(liveModelInSection(parameter.section));
    if (const std::string* name = definition ? entry(definition->names, parameter.id.value) : nullptr)
        return *name;
    return section(parameter.section).name(parameter.id);
}

std::string AppManager::getLiveModelParameterDisplayText(ParameterRef parameter) const
{
    const SectionView view = section(parameter.section);
    const auto* definition = liveDefinitionsForModel(liveModelInSection(parameter.section));
    // A text is used only if the parameter has a table and its value is a whole number found in
    // it; a miss at any step ends in the section's own display text.
    if (const auto* texts = definition ? entry(definition->values, parameter.id.value) : nullptr)
        if (const auto key = wholeKey(view.value(parameter.id)))
            if (const std::string* text = entry(*texts, *key)) return *text;
    return view.displayText(parameter.id);
}

ParamId AppManager::getMidiLearnLiveModelParameter(ParameterRef parameter) const
{
    const auto* definition = liveDefinitionsForModel(liveModelInSection(parameter.section));
    const int* learned = definition ? entry(definition->map, parameter.id.value) : nullptr;
    return learned ? ParamId(*learned) : parameter.id;
}
