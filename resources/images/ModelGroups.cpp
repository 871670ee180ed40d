/*
 * Sorts models into groups through fixed tables: a maker is recognised by its word inside a
 * model's name, while a type is looked up by its exact key. makerOf takes the names in order of
 * preference, asks wordAt where each maker's word stands and falls back to the house group. The
 * lookups return references to constants that live as long as the program, so a caller may keep
 * them.
 */
#include "resources/images/ModelGroups.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace Resources
{
namespace
{
// The key is matched against model names and so is written as one word: SkyHarbor is found, Sky
// Harbor with a space is not. These entries keep the default colour.
constexpr Group makers[] = {
    {"Ambler", "Ambler"},        {"Bolt", "Bolt"},       {"Boston", "Boston"},   {"Brit", "Brit"},
    {"Calder", "Calder"},        {"Corwin", "Corwin"},   {"DrK", "Dr.K"},        {"Dunmore", "Dunmore"},
    {"Endel", "Endel"},          {"Fox", "Fox"},         {"Garrow", "Garrow"},   {"Halden", "Halden"},
    {"HiVolt", "HiVolt"},        {"Krast", "Krast"},     {"KVL", "KVL"},         {"Marlow", "Marlow"},
    {"Morland", "Morland"},      {"Pelham", "Pelham"},   {"Quillom", "Quillom"}, {"Radley", "Radley"},
    {"Rowan", "Rowan"},          {"Salerno", "Salerno"}, {"Selk", "Selk"},       {"Silverline", "Silverline"},
    {"SkyHarbor", "Sky Harbor"}, {"Solis", "Solis"},     {"Tamber", "Tamber"},   {"Tobrin", "Tobrin"},
    {"Trellis", "Trellis"},      {"Tyran", "Tyran"},     {"Varro", "Varro"},     {"Wendlow", "Wendlow"},
    {"Wendo", "Wendo"},          {"XJ", "XJ"},
};
constexpr Group house{"Vantor", "Vantor"};
constexpr Group noEffect{"None", "No Effect"};

// The effects' families, the amps' families, the cabinets' builds and the microphones' kinds.
constexpr Group types[] = {
    {"Drive", "Drive", 0xffe0701e},
    {"Modulation", "Modulation", 0xff2f7fd0},
    {"Delay", "Delay", 0xff2fa05a},
    {"Reverb", "Reverb", 0xff7a4ac0},
    {"Pitch", "Pitch", 0xffc03a8a},
    {"Dynamics", "Dynamics", 0xff5a6a7a},
    {"Filter", "Filter", 0xffd8b020},
    {"EQ", "EQ", 0xffb8bcc4},
    {"Acoustic", "Acoustic", 0xffa8743a},
    {"American", "American", 0xffbcc0c6},
    {"BritishCrunch", "British Crunch", 0xffc8a24a},
    {"BritishChime", "British Chime", 0xff9a3a32},
    {"HighGain", "High Gain", 0xff3a3a44},
    {"BassAcoustic", "Bass & Acoustic", 0xff2a4a7a},
    {"OpenBack", "Open Back", 0xff6a5a48},
    {"ClosedBack", "Closed Back", 0xff3a3a3a},
    {"Bass", "Bass", 0xff2a3446},
    {"Dynamic", "Dynamic", 0xff505458},
    {"Condenser", "Condenser", 0xffc8ccd2},
    {"Ribbon", "Ribbon", 0xff8a6a3a},
    {"Tube", "Tube", 0xff7a5a30},
};

// Where the maker's word stands in the name, or npos.
size_t wordAt(std::string_view name, std::string_view word)
{
    for (size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1))
    {
        const size_t end = at + word.size();
        // Fox in Foxtrot is refused because a lower-case t follows, and the search resumes one
        // character later. The casts are needed because islower is undefined for a negative char.
        const bool starts = at == 0 || !std::islower(static_cast<unsigned char>(name[at - 1]));
        const bool ends = end == name.size() || !std::islower(static_cast<unsigned char>(name[end]));
        if (starts && ends) return at;
    }
    return std::string_view::npos;
}
} // namespace

const Group& makerOf(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
    {
        const Group* first = nullptr;
        size_t firstAt = std::string_view::npos;
        // npos is the largest size_t, so an absent maker never passes the test and the first one
        // found does. In "Fox Bolt" the table meets Bolt first, at 4, then Fox replaces it at 0.
        for (const Group& maker : makers)
            if (const size_t at = wordAt(name, maker.key); at < firstAt) first = &maker, firstAt = at;
        if (first) return *first;
    }
    return house;
}

const Group& houseGroup()
{
    return house;
}

const Group& noEffectGroup()
{
    return noEffect;
}

const Group& typeGroup(std::string_view key)
{
    // The characters are compared, case included, so "drive" does not find "Drive".
    for (const Group& type : types)
        if (key == type.key) return type;
    throw std::out_of_range("no model type " + std::string(key));
}

} // namespace Resources
