#pragma once

#include <string>

// Our factory preset library, made from the models that are built: one preset per built amp (on the
// cabinet, the effect sections empty), grouped by amp family, one per built effect (engaged in the first
// stomp, before the first built amp), and the sounds named for what they are ("Clean", "Crunch", "Lead",
// "High Gain", "Bass", "Acoustic": whole rigs with their stomps and post effects engaged), with a factory
// favourites folder holding the same presets numbered in library order. Written as the preset document the program reads, with gear codes of the
// standard edition, in the pack the standard edition seeds its favourites from.
namespace Resources
{

// Writes "Presets" and "Favorites" into the resource folder, replacing earlier ones; throws on failure.
void writeFactoryLibrary(const std::string& resourceFolder);

} // namespace Resources
