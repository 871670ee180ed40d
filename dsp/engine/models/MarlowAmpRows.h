#pragma once

// The Marlow heads: the two-channel '45, the AFD 100 and the 8000.
#include "dsp/engine/ModelRow.h"

namespace Models::BritishCrunchRows
{
inline constexpr ModelRow varroMarlowAFD{.index = 10, .className = "VarroMarlowAFD", .typeName = "AFD 100"};
inline constexpr ModelRow marlowJTM45{.index = 15, .className = "MarlowJTM45", .typeName = "QV Gold"};
inline constexpr ModelRow brit8000{.index = 72, .className = "Brit8000", .typeName = "Brit 8000"};
} // namespace Models::BritishCrunchRows
