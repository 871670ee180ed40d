#pragma once

#include "dsp/engine/ModelBase.h"

#include <functional>
#include <memory>

namespace Models
{
// The effect index of the empty effect, which an effect section holds when it holds no effect.
constexpr int emptyEffectIndex = 11;
} // namespace Models

// The three factories the rig engine builds its models with. The front
// composes the standard set from the model catalogue; tests hand in their own.
struct ModelFactorySet
{
    std::function<std::unique_ptr<Models::ModelBase>(int)> effect;
    std::function<std::unique_ptr<Models::ModelBase>(int)> amp;
    std::function<std::unique_ptr<Models::ModelBase>()> cab;
};
