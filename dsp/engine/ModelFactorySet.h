#pragma once

#include "dsp/engine/ModelBase.h"

#include <functional>
#include <memory>

// The three factories the rig engine builds its models with. The standard set
// is the model index tables; tests hand in their own.
struct ModelFactorySet
{
    std::function<std::unique_ptr<Models::ModelBase>(int)> effect;
    std::function<std::unique_ptr<Models::ModelBase>(int)> amp;
    std::function<std::unique_ptr<Models::ModelBase>()> cab;

    static ModelFactorySet standard();
};
