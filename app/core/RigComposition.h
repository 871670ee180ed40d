#pragma once

#include "dsp/engine/DspBridge.h"

#include <memory>

// Where the rig engine is put together: the standard model factories of the
// catalogue and the engine's own parts around an audio layer.

// The factories of the model catalogue.
ModelFactorySet standardModelFactories();

// A rig engine on the layer with the engine's own parts (tuners, feedback
// killer, the pitch engine) added to `parts` and the standard factories.
std::unique_ptr<DspBridge> composeRig(std::unique_ptr<AudioIOBase> layer, RigParts::Set parts = {});
