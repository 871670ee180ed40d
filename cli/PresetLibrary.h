#pragma once

#include "app/core/AppManager.h"

#include <optional>
#include <string>

// The preset library as the command line reaches it: presets by name or by file, applied to a rig.
namespace cli
{

// The category `vantor presets save` stores into unless told otherwise.
inline constexpr const char* defaultUserCategory = "User";

// An existing file as given, else the first factory preset (pack, category, name in listing order), else
// the first user preset of that name.
std::optional<std::string> findPresetFile(const std::string& nameOrFile);
// Applies the preset at once through the core's preset bridge; false with the reason when there is none or
// it is no preset document. What the preset could not give is written to standard error.
bool applyNamedPreset(AppManager& core, const std::string& nameOrFile, std::string& error);

} // namespace cli
