#pragma once

#include "app/core/ModelFaces.h"

#include <set>

// The parameter ids an effect model's layout record gives controls, as a panel made from it must carry them.
inline std::multiset<int> layoutIds(int model)
{
    std::multiset<int> ids;
    for (const PanelControl& control : ModelFaces::of({Catalogue::effects, model})->panel.controls)
        ids.insert(control.id.value);
    return ids;
}
