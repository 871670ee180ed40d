#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

// The groups a carousel shows its models in: the makers (by brand) and the kinds of gear (by type). A
// group's key names its logo image; its caption is the logo's text; a type's colour is the colour of the
// pedals and amp panels of that type.
namespace Resources
{

struct Group
{
    const char* key;
    const char* caption;
    std::uint32_t colour = 0xff808080; // ARGB
};

// The maker whose word stands first in the first of the names that has one (a maker word starts a word
// and is not followed by a lower-case letter: "VarroDelay", "2x12HaldenXenode", "Rowan JC120"); the
// house group when none has.
const Group& makerOf(std::initializer_list<std::string_view> names);
const Group& houseGroup();
// The group of the empty effect, in both groupings.
const Group& noEffectGroup();
// The type of a key; throws std::out_of_range for an unknown key.
const Group& typeGroup(std::string_view key);

} // namespace Resources
