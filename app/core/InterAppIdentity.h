#pragma once

#include "platform/services/AudioComponentDescription.h"

#include <string>

// How each edition presents the rig to other audio apps: a remote effect ("aurx") of the edition's own
// subtype by the maker code "qnv_", and the same as a remote generator ("aurg").
namespace InterAppIdentity
{
// The edition's effect description; an edition without a subtype gets type and maker with subtype 0.
AudioComponentDescription effectDescription(const std::string& edition);
AudioComponentDescription generatorDescription(const std::string& edition);
} // namespace InterAppIdentity
