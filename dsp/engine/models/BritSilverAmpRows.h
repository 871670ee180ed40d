#pragma once

// The lead heads built from one set of gain, clipper, tone and supply circuits: the JCM and the Silver.
#include "dsp/engine/ModelRow.h"

namespace Models::BritishCrunchRows
{
inline constexpr ModelRow varroMarlowJCM{.index = 11, .className = "VarroMarlowJCM", .typeName = "JCM Varro"};
inline constexpr ModelRow britSilver{.index = 57, .className = "BritSilver", .typeName = "Brit Silver"};
} // namespace Models::BritishCrunchRows
