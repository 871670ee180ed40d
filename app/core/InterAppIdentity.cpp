/*
 * Builds the audio component descriptions under which an edition appears to other apps. The
 * generator description starts from the effect one and replaces only the type, so both share the
 * same subtype and maker.
 */
#include "app/core/InterAppIdentity.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace InterAppIdentity
{
namespace
{
// Keys are whole edition names, so "vantorfull" does not match "vantorpadfull". The array size is
// written out and must be raised when a row is added. Hosts tell audio components apart by type,
// subtype and maker together, so a changed code presents a different component.
constexpr std::array<std::pair<std::string_view, uint32_t>, 18> subtypes = {{
    {"vantorfull", fourCharCode("vnfu")},
    {"vantorle", fourCharCode("vnle")},
    {"vantorfree", fourCharCode("vnfr")},
    {"vantorpadfull", fourCharCode("vnpa")},
    {"vantorpadfree", fourCharCode("vnpf")},
    {"vantorcalderfull", fourCharCode("vcfu")},
    {"vantorcalderfree", fourCharCode("vcfr")},
    {"vantorcalderpadfull", fourCharCode("vcpa")},
    {"vantorcalderpadfree", fourCharCode("vcpf")},
    {"vantorvarrofull", fourCharCode("vvfu")},
    {"vantorvarropadfull", fourCharCode("vvpa")},
    {"vantoroskelquillomfull", fourCharCode("vqfu")},
    {"vantoroskelquillompadfull", fourCharCode("vqpa")},
    {"vantortamberfull", fourCharCode("vtfu")},
    {"vantortamberpadfull", fourCharCode("vtpa")},
    {"vantoracousticfull", fourCharCode("vafu")},
    {"vantoracousticfree", fourCharCode("vafr")},
    {"vantorhaldenwexleyfull", fourCharCode("vhfu")},
}};
} // namespace

AudioComponentDescription effectDescription(const std::string& edition)
{
    AudioComponentDescription description;
    description.componentType = fourCharCode("aurx");
    description.componentManufacturer = fourCharCode("qnv_");
    // Compares only the first member of each pair, the name, and needs no sorted order.
    const auto found =
        std::ranges::find(subtypes, std::string_view(edition), &std::pair<std::string_view, uint32_t>::first);
    if (found != subtypes.end()) description.componentSubType = found->second;
    return description;
}

AudioComponentDescription generatorDescription(const std::string& edition)
{
    AudioComponentDescription description = effectDescription(edition);
    description.componentType = fourCharCode("aurg");
    return description;
}

} // namespace InterAppIdentity
