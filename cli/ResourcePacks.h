#pragma once

#include <string>

namespace cli
{

// Registers the resource packs the front knows, once per process: the one
// VANTOR_RESOURCE_PACK names, then the one the build wrote. Returns a line
// naming the packs in use, or saying there is none (cabinets and springs then
// play unit impulses).
const std::string& loadResourcePacks();

} // namespace cli
