/*
 * Joins the amp and effect definitions into one table and supplies helpers for its rows and rules.
 */
#include "app/core/LiveDefinitions.h"

#include <cmath>
#include <limits>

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
} // namespace

int truncated(float value)
{
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast, because converting a float outside the range of int
    // is undefined. 2147483520 is the largest float below 2 to the power 31.
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return int(value);
}

const std::vector<Definition>& definitions()
{
    // Built by the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<Definition> table = wholeTable();
    return table;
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
