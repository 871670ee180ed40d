#pragma once

#include "app/core/AppManager.h"
#include "cli/ParameterSetting.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The rig options of the commands that build a rig from the command line (vantor render, vantor presets
// save): models by index or name, the cabinet row by number or name, parameter settings in display units
// and the amp's quality.
namespace cli
{

struct RigOptions
{
    bool empty = false;
    std::string preset; // a preset name or file, applied before the other options
    int blockSize = 256;
    std::optional<int> amp;
    std::optional<int> cab;                       // cabinet row
    std::vector<std::pair<Section, int>> effects; // section, index
    std::vector<ParameterSetting> settings;
    bool fullQuality = true;
    bool oversampling = true;
    std::vector<std::string> files;
    const char* command = "render"; // names the command in messages
};

// An option of the command's own at args[i]: nothing when args[i] is not one; otherwise whether it
// was taken (i then past its value), false after saying why not.
using CommandOption = std::function<std::optional<bool>(const std::vector<std::string>& args, size_t& i)>;

// Parses the options, those of `own` too, and takes `fileCount` plain arguments into `files`; false
// after saying why.
bool parseRigArguments(const std::vector<std::string>& args, size_t fileCount, RigOptions& options,
                       const CommandOption& own = {});
// Puts the core's rig together as the options say; false after saying why.
bool buildRig(AppManager& core, const RigOptions& options);

} // namespace cli
