#include "app/core/AppManager.h"

#include "app/core/ModelFaces.h"

#include <cmath>

namespace
{
// A value of the table's maps, which are keyed by integers: only a whole number finds a key.
std::optional<int> wholeKey(float value)
{
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) > 2147483520.0f)
        return std::nullopt;
    return int(value);
}

bool holds(const LiveMode::Condition& condition, float current)
{
    if (condition.op == "!=") return condition.value != current;
    if (condition.op == ">=") return current >= condition.value;
    if (condition.op == "<") return current < condition.value;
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
    return definition && definition->show ? &*definition->show : nullptr;
}

ModelId AppManager::liveModelInSection(int section) const
{
    const std::optional<Section> placed = ::sectionAt(section);
    return placed ? modelIn(*placed, viewAt(section).model().index) : ModelId{};
}

bool AppManager::parametersToShowLiveMatchesRule(const std::vector<LiveMode::Condition>* rule,
                                                 int section) const
{
    if (!rule) return true;
    for (const LiveMode::Condition& condition : *rule)
    {
        const float current =
            float(LiveMode::truncated(viewAt(section).value(ParamId(condition.parameter))));
        if (!holds(condition, current)) return false;
    }
    return true;
}

std::optional<std::vector<int>> AppManager::getOnlyVisibleParametersToShowInLiveMode(int section) const
{
    const auto* show = liveDictionaryForModel(liveModelInSection(section));
    if (!show) return std::nullopt;
    if (show->size() == 1) return show->front().parameters;
    for (const LiveMode::ShowGroup& group : *show)
        if (parametersToShowLiveMatchesRule(group.rule ? &*group.rule : nullptr, section))
            return group.parameters;
    return std::vector<int>{};
}

std::string AppManager::getLiveModelParameterName(int parameter, int section) const
{
    const auto* definition = liveDefinitionsForModel(liveModelInSection(section));
    if (const std::string* name = definition ? entry(definition->names, parameter) : nullptr) return *name;
    return viewAt(section).name(ParamId(parameter));
}

std::string AppManager::getLiveModelParameterDisplayText(int parameter, int section) const
{
    const auto* definition = liveDefinitionsForModel(liveModelInSection(section));
    if (const auto* texts = definition ? entry(definition->values, parameter) : nullptr)
        if (const auto key = wholeKey(viewAt(section).value(ParamId(parameter))))
            if (const std::string* text = entry(*texts, *key)) return *text;
    return viewAt(section).displayText(ParamId(parameter));
}

int AppManager::getMidiLearnLiveModelParameter(int parameter, int section) const
{
    const auto* definition = liveDefinitionsForModel(liveModelInSection(section));
    const int* learned = definition ? entry(definition->map, parameter) : nullptr;
    return learned ? *learned : parameter;
}
