/*
 * Collects candidate pack paths from the environment and the build, registers those that exist and
 * describes the outcome in one line, which is built on first use and kept for the process.
 */
#include "cli/ResourcePacks.h"

#include "dsp/blocks/pack/ResourcePack.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace cli
{
namespace
{
std::vector<std::string> candidates()
{
    std::vector<std::string> paths;
    if (const char* chosen = std::getenv("VANTOR_RESOURCE_PACK")) paths.emplace_back(chosen);
#ifdef VANTOR_PACK_FILE
    paths.emplace_back(VANTOR_PACK_FILE);
#endif
    return paths;
}

std::string registerAll()
{
    std::string used, missing;
    for (const auto& path : candidates())
    {
        std::error_code ec;
        const bool found = std::filesystem::exists(path, ec);
        if (found) QN::VNK::Pak::registerPackFile(path);
        std::string& list = found ? used : missing;
        list += (list.empty() ? "" : ", ") + path;
    }
    std::string line = "resource pack: " + (used.empty() ? "none" : used);
    if (!missing.empty()) line += " (not found: " + missing + ")";
    if (used.empty()) line += "; cabinets and springs play unit impulses";
    return line;
}
} // namespace

const std::string& loadResourcePacks()
{
    // A function-local static runs registerAll on the first call only, even with concurrent
    // callers, so later changes to the environment variable go unnoticed.
    static const std::string line = registerAll();
    return line;
}

} // namespace cli
