#pragma once

#include "dsp/engine/ParameterDescriptor.h"

#include <cstdint>

namespace Models
{

// One declared parameter of a gear model: its id, its normalised position as
// last set (a position held to 0..1 by ModelBase::setParameterNormalized) and its descriptor.
struct ModelParameter
{
    int32_t id = 0;
    float value = 0.0f;
    ParameterDescriptor descriptor;
};

} // namespace Models
