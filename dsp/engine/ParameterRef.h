#pragma once

#include "dsp/engine/RigSection.h"

#include <compare>
#include <optional>

// The typed addresses of the rig: a section, a parameter id, a model of one of the catalogues, and a
// parameter of a section. Each is a distinct type, so a section and an id passed in swapped order do
// not compile. The numbers inside are the ones presets, MIDI bindings and the catalogue store.

// The eight sections, in processing order (the numbers of `RigSection`).
enum class Section : int
{
    stomp0 = 0,
    stomp1 = 1,
    stomp2 = 2,
    stomp3 = 3,
    amp = RigSection::amp,
    cab = RigSection::cab,
    post1 = 6,
    post2 = 7,
};

constexpr int index(Section section)
{
    return int(section);
}

// The section of a stored number; none outside 0..7.
constexpr std::optional<Section> sectionAt(int number)
{
    if (!RigSection::isValid(number)) return std::nullopt;
    return Section(number);
}

constexpr bool holdsEffect(Section section)
{
    return RigSection::holdsEffect(index(section));
}

// A parameter id as its model declares it (0..1023).
struct ParamId
{
    int value = 0;

    constexpr ParamId() = default;
    constexpr explicit ParamId(int id) : value(id) {}
    constexpr auto operator<=>(const ParamId&) const = default;
};

// The catalogues a model index belongs to: the amps, the effects and the cabinets number their models
// apart, so an index names a model only with its catalogue.
enum class Catalogue : int
{
    amps,
    effects,
    cabinets,
};

// The catalogue a section draws its models from.
constexpr Catalogue catalogueOf(Section section)
{
    if (section == Section::amp) return Catalogue::amps;
    if (section == Section::cab) return Catalogue::cabinets;
    return Catalogue::effects;
}

// A model of a catalogue by its fixed index.
struct ModelId
{
    Catalogue catalogue = Catalogue::effects;
    int index = -1;

    constexpr auto operator<=>(const ModelId&) const = default;
};

// The model a section holds under a model index.
constexpr ModelId modelIn(Section section, int modelIndex)
{
    return {catalogueOf(section), modelIndex};
}

// One parameter of one section.
struct ParameterRef
{
    Section section = Section::stomp0;
    ParamId id;

    constexpr auto operator<=>(const ParameterRef&) const = default;
};
