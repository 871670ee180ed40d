#pragma once

#include "dsp/engine/ParameterRef.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// What the live-performance page shows of a gear model beyond the engine's own parameter names and texts:
// the candidate parameter lists (each under a rule on the model's current values), labels, texts for
// particular values and the parameter that MIDI learn binds for a shown control. Keyed by model; each
// definition is the live part of its model's face.
namespace LiveMode
{

// The current value of parameter `parameter`, truncated toward zero, compared with `value` by `op` ("=",
// "!=", ">=", "<"; any other text compares for equality).
struct Condition
{
    int parameter;
    std::string op;
    float value;
};

struct ShowGroup
{
    // None: the group always applies.
    std::optional<std::vector<Condition>> rule;
    std::vector<int> parameters;
};

struct Definition
{
    ModelId model;
    std::optional<std::vector<ShowGroup>> show;
    std::map<int, std::string> names;
    std::map<int, std::map<int, std::string>> values;
    std::map<int, int> map;
};

// A current value as the rules read it: truncated toward zero (0 for a value that is not a number, the
// nearest end for one beyond the integers).
int truncated(float value);

// The whole table, in its order: the amp definitions, then the effect ones. Built on first use.
const std::vector<Definition>& definitions();

// Building blocks of the table's rows.
constexpr ModelId amp(int index)
{
    return {Catalogue::amps, index};
}
constexpr ModelId effect(int index)
{
    return {Catalogue::effects, index};
}
inline ShowGroup always(std::vector<int> parameters)
{
    return {std::nullopt, std::move(parameters)};
}
// A group whose conditions all test for equality.
ShowGroup when(const std::vector<std::pair<int, int>>& equalities, std::vector<int> parameters);
// The texts of a bypass parameter: 0 (not bypassed) reads "On".
std::map<int, std::string> onOff();
std::vector<Definition> ampDefinitions();
std::vector<Definition> effectDefinitions();

} // namespace LiveMode
