#pragma once

#include "dsp/engine/ModelBase.h"
#include "dsp/engine/ModelFactorySet.h"

#include <memory>

// The three model factories, built from the model catalogue. Models are
// created by their fixed index; the result is constructed but not yet created
// (the caller configures it). An index outside the table, or one whose model
// is not built, gives null.
namespace Models
{

constexpr int effectModelCount = 92;
constexpr int ampModelCount = 74;

// The catalogue row of an index; an empty row (no names, not built) outside the table.
const ModelRow& effectModelEntry(int index);
const ModelRow& ampModelEntry(int index);
const ModelRow& cabModelEntry();

std::unique_ptr<ModelBase> createEffectModel(int index);
std::unique_ptr<ModelBase> createAmpModel(int index);
std::unique_ptr<ModelBase> createCabModel();

} // namespace Models
