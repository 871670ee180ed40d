/*
 * Derives a panel from a model's catalogue row. Parameters are sorted by kind into dials and
 * toggles, each list is spread over its own band, and the toggles are then appended to the dials.
 * Positions are fractions of the panel, with y growing downwards.
 */
#include "app/core/DefaultPanel.h"

#include <algorithm>
#include <cmath>

namespace
{
// The bands of the panel, as fractions of its height, and how much of its cell a control fills.
constexpr float gridTop = 0.05f, gridBottom = 0.7f, toggleTop = 0.72f, toggleBottom = 0.98f;
constexpr float fill = 0.8f;

bool reachesTheSound(const Models::ModelRow& row, int id)
{
    return id != row.cabId && std::ranges::find(row.placeholders, id) == row.placeholders.end();
}

ControlKind kindOf(const Models::ModelRow& row, const Models::ParameterRow& parameter)
{
    // Tested before the labels, so a switch or bypass that also has named choices stays a toggle.
    if (parameter.isSwitch || parameter.id == row.bypassId) return ControlKind::toggle;
    const auto named = [&](const Models::ChoiceLabels& labels) { return labels.id == parameter.id; };
    return std::ranges::any_of(row.labels, named) ? ControlKind::selector : ControlKind::knob;
}

// Centres the controls in a grid of `columns` over the band from `top` to `bottom`, in order.
void placeGrid(std::span<PanelControl> controls, int columns, float top, float bottom)
{
    // Rounds up, so 7 controls in 3 columns take 3 rows. The column count must not be 0.
    const int rows = (int(controls.size()) + columns - 1) / columns;
    const float width = 1.0f / float(columns), height = (bottom - top) / float(rows);
    for (size_t i = 0; i < controls.size(); ++i)
    {
        controls[i].x = (float(int(i) % columns) + 0.5f) * width;
        controls[i].y = top + (float(int(i) / columns) + 0.5f) * height;
        // The shorter side of the cell sets the size, so neighbours do not overlap in either
        // direction.
        controls[i].size = fill * std::min(width, height);
    }
}
} // namespace

Panel defaultPanel(const Models::ModelRow& row, std::string image)
{
    std::vector<PanelControl> dials, toggles;
    for (const Models::ParameterRow& parameter : row.parameters)
        if (reachesTheSound(row, parameter.id))
        {
            const ControlKind kind = kindOf(row, parameter);
            (kind == ControlKind::toggle ? toggles : dials).push_back({ParamId(parameter.id), kind, 0, 0, 0});
        }
    // Moves the bypass to the end and keeps the other toggles in declaration order.
    std::stable_partition(toggles.begin(), toggles.end(),
                          [&](const PanelControl& c) { return c.id.value != row.bypassId; });
    // An empty list is skipped because it would give 0 columns and a division by zero. Seven dials
    // give 3 columns, the square root 2.65 rounded up.
    if (!dials.empty()) placeGrid(dials, int(std::ceil(std::sqrt(float(dials.size())))), gridTop, gridBottom);
    if (!toggles.empty()) placeGrid(toggles, int(toggles.size()), toggleTop, toggleBottom);
    dials.insert(dials.end(), toggles.begin(), toggles.end());
    return {std::move(image), std::move(dials)};
}
