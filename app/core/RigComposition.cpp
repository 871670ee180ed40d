/*
 * Completes the caller's parts and moves them, with the audio layer and the catalogue's factories,
 * into a new DspBridge.
 */
#include "app/core/RigComposition.h"

#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/RigOwnParts.h"
#include "dsp/engine/models/PitchEngineRigPart.h"
#include "tools/ToolRigParts.h"

ModelFactorySet standardModelFactories()
{
    return {&Models::createEffectModel, &Models::createAmpModel, &Models::createCabModel};
}

std::unique_ptr<DspBridge> composeRig(std::unique_ptr<AudioIOBase> layer, RigParts::Set parts)
{
    RigParts::addRigOwnParts(parts);
    RigParts::addToolRigParts(parts);
    // A pitch engine already in the set is kept; the default one only fills an empty slot.
    if (!parts.pitchEngine) parts.pitchEngine = std::make_unique<RigParts::PitchEngineRigPart>();
    return std::make_unique<DspBridge>(std::move(layer), std::move(parts), standardModelFactories());
}
