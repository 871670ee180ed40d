#pragma once

// The heads on the table-driven push-pull power section: the Red Pig and the valve preamp.
#include "dsp/engine/ModelRow.h"

namespace Models::BritishCrunchRows
{
inline constexpr ModelRow redPig{.index = 58, .className = "RedPig", .typeName = "Red Pig"};
inline constexpr ModelRow britValvePre{.index = 59, .className = "BritValvePre", .typeName = "Brit Valve Pre"};
} // namespace Models::BritishCrunchRows
