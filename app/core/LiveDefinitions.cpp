#include "app/core/LiveDefinitions.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace LiveMode
{
namespace
{
std::vector<Definition> wholeTable()
{
    std::vector<Definition> table = ampDefinitions();
    std::vector<Definition> effects = effectDefinitions();
    table.insert(table.end(), std::make_move_iterator(effects.begin()),
                 std::make_move_iterator(effects.end()));
    return table;
}

const std::vector<Definition> table = wholeTable();
} // namespace

int liveKey(int model, int section)
{
    constexpr int offsets[] = {1000, 3000, 2000, 2000, 2000, 4000, 4000}; // sections 4 to 10
    const int offset = section >= 4 && section <= 10 ? offsets[section - 4] : 2000;
    return int(unsigned(model) + unsigned(offset));
}

int truncated(float value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(value);
}

const std::vector<Definition>& definitions()
{
    return table;
}

const Definition* definitionOf(int key)
{
    static const std::unordered_map<int, const Definition*> byKey = []
    {
        std::unordered_map<int, const Definition*> index;
        for (const Definition& definition : table)
            index[definition.model] = &definition;
        return index;
    }();
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
}

ShowGroup when(const std::vector<std::pair<int, int>>& equalities, std::vector<int> parameters)
{
    std::vector<Condition> rule;
    for (const auto& [parameter, value] : equalities)
        rule.push_back({parameter, "=", float(value)});
    return {std::move(rule), std::move(parameters)};
}

std::map<int, std::string> onOff()
{
    return {{0, "On"}, {1, "Off"}};
}

} // namespace LiveMode
