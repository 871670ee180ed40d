#pragma once

#include "dsp/blocks/pack/PakManager.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

namespace QN::VNK::Pak
{

// Where a resource was found: in a registered pack (sharing its manager) or as a file under a folder root.
struct ResourceLocation
{
    uint32_t size = 0;
    bool inPack = false;
    bool enciphered = false;
    std::string path; // the entry name in a pack, the full file path on disk
    std::shared_ptr<Manager> pack;
};

// Registers a search root. A path whose extension is exactly "pak" is opened as a pack; any other existing
// path is a plain folder root. Missing paths and paths registered before are ignored.
void registerPackFile(const std::string& path);

// Searches the roots in registration order. Enciphered entries cannot be read (there is no key), so a
// resource that a pack holds only enciphered is not found (`location.enciphered` then tells why), and
// neither is a name that would leave a folder root (absolute, or with a ".." component).
bool locateResource(const std::string& name, ResourceLocation& location);

// Writes the located resource's bytes to `sink`; false (and nothing written) when they cannot be read whole.
bool readResource(const ResourceLocation& location, std::ostream& sink);

} // namespace QN::VNK::Pak
