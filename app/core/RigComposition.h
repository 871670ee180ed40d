#pragma once

#include "dsp/engine/DspBridge.h"

#include <memory>

// Where the rig engine is put together: the standard model factories of the
// catalogue, the engine's own parts and the practice tools' parts around an
// audio layer.

// The factories of the model catalogue.
ModelFactorySet standardModelFactories();

// A rig engine on the layer with the engine's own part (the feedback killer),
// the practice tools' parts (tuners, metronomes, players) and the pitch engine
// added to `parts`, and the standard factories.
std::unique_ptr<DspBridge> composeRig(std::unique_ptr<AudioIOBase> layer, RigParts::Set parts = {});
