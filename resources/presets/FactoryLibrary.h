#pragma once

#include <string>

// Our factory preset library, made from the models that are built, for each edition's gear: one preset per
// built amp (on the cabinet, the effect sections empty), grouped by amp family, one per built effect
// (engaged in the first stomp, before the first built amp), and the sounds named for what they are
// ("Clean", "Crunch", "Lead", "High Gain", "Bass", "Acoustic": whole rigs with their stomps and post effects
// engaged), with a factory favourites folder holding the same presets numbered in library order. Written as
// the preset document the program reads, in the pack the editions seed their favourites from: the standard
// editions' library with their gear codes, the acoustic editions' with theirs, which name their own amps and
// effects and no cabinet.
namespace Resources
{

// Writes "Presets" and "Favorites", and "PresetsAcoustic" and "FavoritesAcoustic", into the resource
// folder, replacing earlier ones; throws on failure.
void writeFactoryLibrary(const std::string& resourceFolder);

} // namespace Resources
