#pragma once

#include "app/core/ModelFace.h"

#include <vector>

// The faces of every model of the three catalogues, one per model index, and the carousels they are
// picked from. Built on first use from the gear codes, the editions' parts of the catalogue, the live
// definitions and the catalogue rows; lookups only read.
namespace ModelFaces
{

// The amps' faces, then the effects', then the cabinets', each in index order.
const std::vector<ModelFace>& all();
// The face of a model, or null.
const ModelFace* of(ModelId model);
// The carousel a section's models are picked from.
const CarouselEntry& carouselOf(Section section);
const MicrophoneCodes& microphones();

} // namespace ModelFaces
