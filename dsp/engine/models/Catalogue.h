#pragma once

#include "dsp/engine/ModelRow.h"

#include <array>
#include <memory>
#include <span>

// The model catalogue: every model is one row of its family's file. The
// factories' index tables, `vantor models`, the shared tests and the
// benchmark are built from these rows.
namespace Models::Catalogue
{

std::span<const ModelRow> stageBuiltAmps();
std::span<const ModelRow> americanAmps();
std::span<const ModelRow> britishCrunchAmps();
std::span<const ModelRow> britishChimeAmps();
std::span<const ModelRow> highGainAmps();
std::span<const ModelRow> bassAcousticAmps();
std::span<const ModelRow> effects();
std::span<const ModelRow> driveEffects();
std::span<const ModelRow> circuitEffects();
std::span<const ModelRow> modulationEffects();
std::span<const ModelRow> delayEffects();
std::span<const ModelRow> reverbEffects();
std::span<const ModelRow> pitchEffects();
std::span<const ModelRow> dynamicsEffects();
std::span<const ModelRow> filterEffects();
std::span<const ModelRow> eqEffects();
std::span<const ModelRow> acousticEffects();
const ModelRow& cabinet();

// The display formats the families' parameter tables share.
namespace RowFormats
{
inline constexpr const char* knob = "%02.1f";   // a knob position 0.0 .. 10.0
inline constexpr const char* whole = "%01.0f";  // a switch or a whole number
inline constexpr const char* rounded = "%1.0f"; // a value in whole units (milliseconds)
} // namespace RowFormats

// The families of each factory.
inline std::array<std::span<const ModelRow>, 6> ampFamilies()
{
    return {stageBuiltAmps(),   americanAmps(), britishCrunchAmps(),
            britishChimeAmps(), highGainAmps(), bassAcousticAmps()};
}
inline std::array<std::span<const ModelRow>, 11> effectFamilies()
{
    return {effects(),       driveEffects(),  circuitEffects(), modulationEffects(),
            delayEffects(),  reverbEffects(), pitchEffects(),   dynamicsEffects(),
            filterEffects(), eqEffects(),     acousticEffects()};
}

// The maker of a row whose model is a class of its own, constructed with its row.
template <typename Model> std::unique_ptr<ModelBase> ownModel(const ModelRow& row)
{
    return std::make_unique<Model>(&row);
}

} // namespace Models::Catalogue
