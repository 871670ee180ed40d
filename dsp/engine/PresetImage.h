#pragma once

#include "dsp/engine/RigSection.h"

#include <array>
#include <string>
#include <vector>

// A decoded preset: per section the gear code of its model (empty when the
// preset has nothing for the section) and the normalised values of parameters
// 0, 1, 2, ... of that model.
struct PresetRecord
{
    std::string code;
    std::vector<float> values;

    bool operator==(const PresetRecord&) const = default;
};

using PresetImage = std::array<PresetRecord, RigSection::count>;
