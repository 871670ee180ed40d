#pragma once

#include "app/core/AppManager.h"

#include <optional>
#include <string>
#include <vector>

// The preset library as the command line reaches it: presets by name or by file, applied to a rig.
//
// A preset is named by its name alone when no other preset of either library has that name; else by
// "factory/NAME" or "user/NAME", and when that library holds the name in more than one category, by
// "factory/CATEGORY/NAME" or "user/CATEGORY/NAME". A name that picks more than one preset is refused with
// the names that pick each; no preset hides another.
namespace cli
{

// The category `vantor presets save` stores into unless told otherwise.
inline constexpr const char* defaultUserCategory = "User";

struct LibraryPreset
{
    bool factory = false;
    std::string pack; // factory presets only
    std::string category;
    std::string name;
    std::string path;
};

// Every factory preset (pack, category, name in listing order), then every user preset.
std::vector<LibraryPreset> libraryPresets();
// The shortest name that picks the preset among `all`.
std::string qualifiedName(const LibraryPreset& preset, const std::vector<LibraryPreset>& all);
// The presets of `all` that `name` picks, plain or qualified.
std::vector<LibraryPreset> presetsNamed(const std::string& name, const std::vector<LibraryPreset>& all);
// The one preset `name` picks; none, with the reason, when it picks none or several.
std::optional<LibraryPreset> findPreset(const std::string& name, std::string& error);

// An existing file as given, else the file of the one preset the name picks; none with the reason.
std::optional<std::string> findPresetFile(const std::string& nameOrFile, std::string& error);
// Applies the preset at once through the core's preset bridge; false with the reason when there is none or
// it is no preset document. What the preset could not give is written to standard error.
bool applyNamedPreset(AppManager& core, const std::string& nameOrFile, std::string& error);

} // namespace cli
