#pragma once

// The 9000 with its two power-amp variants.
#include "dsp/engine/ModelRow.h"

namespace Models::BritishCrunchRows
{
inline constexpr ModelRow brit9000{.index = 56, .className = "Brit9000", .typeName = "Brit 9000"};
} // namespace Models::BritishCrunchRows
