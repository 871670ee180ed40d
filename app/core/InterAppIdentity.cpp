#include "app/core/InterAppIdentity.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace InterAppIdentity
{
namespace
{
constexpr std::array<std::pair<std::string_view, const char*>, 18> subtypes = {{
    {"vantorfull", "vnfu"},
    {"vantorle", "vnle"},
    {"vantorfree", "vnfr"},
    {"vantorpadfull", "vnpa"},
    {"vantorpadfree", "vnpf"},
    {"vantorcalderfull", "vcfu"},
    {"vantorcalderfree", "vcfr"},
    {"vantorcalderpadfull", "vcpa"},
    {"vantorcalderpadfree", "vcpf"},
    {"vantorvarrofull", "vvfu"},
    {"vantorvarropadfull", "vvpa"},
    {"vantoroskelquillomfull", "vqfu"},
    {"vantoroskelquillompadfull", "vqpa"},
    {"vantortamberfull", "vtfu"},
    {"vantortamberpadfull", "vtpa"},
    {"vantoracousticfull", "vafu"},
    {"vantoracousticfree", "vafr"},
    {"vantorhaldenwexleyfull", "vhfu"},
}};

uint32_t packed(const char* code)
{
    return uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
           uint32_t(uint8_t(code[2])) << 8 | uint32_t(uint8_t(code[3]));
}
} // namespace

AudioComponentDescription effectDescription(const std::string& edition)
{
    AudioComponentDescription description;
    description.componentType = fourCharCode("aurx");
    description.componentManufacturer = fourCharCode("qnv_");
    const auto found = std::ranges::find(subtypes, std::string_view(edition),
                                         &std::pair<std::string_view, const char*>::first);
    if (found != subtypes.end()) description.componentSubType = packed(found->second);
    return description;
}

AudioComponentDescription generatorDescription(const std::string& edition)
{
    AudioComponentDescription description = effectDescription(edition);
    description.componentType = fourCharCode("aurg");
    return description;
}

} // namespace InterAppIdentity
