#pragma once

#include "dsp/engine/ParameterDescriptor.h"

#include <cstdint>

namespace Models
{

// One declared parameter of a gear model: its id, its normalised position as
// last set (stored as passed, unclamped) and its descriptor.
struct ModelParameter
{
    int32_t id = 0;
    float value = 0.0f;
    ParameterDescriptor descriptor;
};

} // namespace Models
