#pragma once

#include "dsp/engine/ModelBase.h"

#include <array>
#include <memory>

// The three model factories. Models are created by their fixed index; the
// result is constructed but not yet created (the caller configures it). An
// index outside the table, or one whose model is not built, gives null.
namespace Models
{

constexpr int effectModelCount = 92;
constexpr int ampModelCount = 74;
constexpr int emptyEffectIndex = 11;

// One row of an index table: the model's class, its type name and its maker
// (null while the model is not built).
struct ModelEntry
{
    const char* className;
    const char* typeName;
    std::unique_ptr<ModelBase> (*make)();

    bool isBuilt() const { return make != nullptr; }
};

// The row of an index; an empty row (no names, not built) outside the table.
const ModelEntry& effectModelEntry(int index);
const ModelEntry& ampModelEntry(int index);

std::unique_ptr<ModelBase> createEffectModel(int index);
std::unique_ptr<ModelBase> createAmpModel(int index);
std::unique_ptr<ModelBase> createCabModel();

} // namespace Models
