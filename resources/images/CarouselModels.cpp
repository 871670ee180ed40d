/*
 * Makes the carousels' model lists from the catalogue's rows, each with a name, a thumbnail name,
 * a brand, a type and the face to paint. Effects and amps share rowModels, steered by a RowCovers
 * value. Cabinets and microphones have loops of their own and read their type from the last part
 * of a library path. Brand and type are kept as pointers, so the groups must outlive the lists.
 */
#include "resources/images/CarouselModels.h"

#include "app/core/ModelFaces.h"
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/cab/CabIRRows.h"
#include "dsp/engine/cab/CabModel.h"
#include "dsp/engine/models/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace Resources
{
namespace
{
namespace Rows = Models::Catalogue;
using Family = std::span<const Models::ModelRow> (*)();

// A family of the catalogue and the type of its models; null for a family that mixes types.
struct FamilyType
{
    Family family;
    const char* type;
};

// The type of one model of a mixed family.
struct ModelType
{
    int index;
    const char* type;
};

// A model added to a family with a null type also needs a line in mixedEffectTypes, or typeOf
// throws. The empty effect is exempt, as rowModels gives it a group without asking typeOf.
constexpr FamilyType effectFamilies[] = {
    {&Rows::effects, nullptr},
    {&Rows::driveEffects, "Drive"},
    {&Rows::circuitEffects, nullptr},
    {&Rows::modulationEffects, "Modulation"},
    {&Rows::delayEffects, "Delay"},
    {&Rows::reverbEffects, "Reverb"},
    {&Rows::pitchEffects, "Pitch"},
    {&Rows::dynamicsEffects, "Dynamics"},
    {&Rows::filterEffects, "Filter"},
    {&Rows::eqEffects, "EQ"},
    {&Rows::acousticEffects, "Acoustic"},
};
// The circuit-built effects by what they do.
constexpr ModelType mixedEffectTypes[] = {{28, "Filter"}, {65, "Drive"}, {80, "Drive"}, {81, "Drive"},
                                          {82, "Drive"},  {83, "Pitch"}, {89, "Drive"}, {91, "Drive"}};

constexpr FamilyType ampFamilies[] = {
    {&Rows::stageBuiltAmps, nullptr},
    {&Rows::americanAmps, "American"},
    {&Rows::britishCrunchAmps, "BritishCrunch"},
    {&Rows::britishChimeAmps, "BritishChime"},
    {&Rows::highGainAmps, "HighGain"},
    {&Rows::bassAcousticAmps, "BassAcoustic"},
};
// The stage-built amps by their sound.
constexpr ModelType mixedAmpTypes[] = {{0, "American"},       {1, "BritishCrunch"},  {2, "HighGain"},
                                       {3, "HighGain"},       {14, "HighGain"},      {16, "HighGain"},
                                       {30, "BritishCrunch"}, {31, "BritishCrunch"}, {36, "HighGain"}};

const Group& typeOf(const Models::ModelRow& row, const FamilyType& family, std::span<const ModelType> mixed)
{
    // A family's own type wins and the mixed table is not searched. Effect 65 in a family without
    // a type is found there as "Drive".
    if (family.type) return typeGroup(family.type);
    for (const ModelType& model : mixed)
        if (model.index == row.index) return typeGroup(model.type);
    // A row without a type stops the whole list from being built, rather than yielding a cover
    // without a group.
    throw std::out_of_range(std::string("no type for the model ") + row.className);
}

// The parameters a knob turns: no switch, bypass, placeholder or named choice.
int knobCount(const Models::ModelRow& row)
{
    // A parameter that fails several tests is still left out once. Eight parameters, of which one
    // is a switch, one the bypass and one has labels, count as 5, which rowModels cuts to 4 on a
    // pedal.
    const auto isKnob = [&row](const Models::ParameterRow& p)
    {
        return !p.isSwitch && p.id != row.bypassId &&
               std::ranges::find(row.placeholders, p.id) == row.placeholders.end() &&
               std::ranges::find(row.labels, p.id, &Models::ChoiceLabels::id) == row.labels.end();
    };
    return int(std::ranges::count_if(row.parameters, isKnob));
}

std::string codeOf(ModelId model)
{
    // A missing face or an empty code falls back to the index, so effect 12 would get the
    // thumbnail "CoverEffect_12". The code may be empty but not null, as its first character is
    // read.
    const ModelFace* face = ModelFaces::of(model);
    return face && *face->code.code ? face->code.code : std::to_string(model.index);
}

// How the rows of one catalogue become covers.
struct RowCovers
{
    std::span<const FamilyType> families;
    std::span<const ModelType> mixed;
    Catalogue catalogue;
    CoverKind kind;
    // The most knobs a cover shows, however many the model has.
    int maxKnobs;
    const char* thumbnailPrefix;
};

constexpr RowCovers effectCovers{effectFamilies, mixedEffectTypes, Catalogue::effects, CoverKind::pedal, 4,
                                 "CoverEffect_"};
constexpr RowCovers ampCovers{ampFamilies, mixedAmpTypes, Catalogue::amps, CoverKind::amp, 6, "CoverAmp_"};

std::vector<CarouselModel> rowModels(const RowCovers& covers)
{
    std::vector<CarouselModel> models;
    for (const FamilyType& family : covers.families)
        for (const Models::ModelRow& row : family.family())
        {
            // The catalogue is tested too, because an amp may have the same index as the empty
            // effect.
            const bool empty =
                covers.catalogue == Catalogue::effects && row.index == Models::emptyEffectIndex;
            const Group& type = empty ? noEffectGroup() : typeOf(row, family, covers.mixed);
            models.push_back({.model = row.index,
                              .name = row.typeName,
                              .thumbnail = covers.thumbnailPrefix + codeOf({covers.catalogue, row.index}),
                              .brand = empty ? &noEffectGroup() : &makerOf({row.className, row.typeName}),
                              .type = &type,
                              .face = {.kind = empty ? CoverKind::noEffect : covers.kind,
                                       .caption = row.typeName,
                                       .colour = type.colour,
                                       .knobs = std::min(knobCount(row), covers.maxKnobs)}});
        }
    // The families come one after another, so their indices are mixed. The sort also sets the
    // order of the carousel's rows, which follow each group's first model.
    std::ranges::sort(models, {}, &CarouselModel::model);
    return models;
}

// The last part of a library path.
std::string_view leafOf(std::string_view path)
{
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

// A gear code made readable: underscores become spaces and a capitalised word after a lower-case letter
// or a digit starts a new word ("2x12HaldenXenode" reads "2x12 Halden Xenode"; "4x12A" stays).
std::string spacedName(std::string_view code)
{
    std::string name;
    for (size_t i = 0; i < code.size(); ++i)
    {
        // The character tests are undefined for negative values, which a plain char can have.
        const auto at = [&code](size_t k) { return static_cast<unsigned char>(code[k]); };
        // In "2x12HaldenXenode" the H follows a digit and has a small letter after it, and the X
        // follows a small letter, so both start words. The A of "4x12A" is the last character and
        // is ruled out by the length test.
        const bool wordStart =
            i > 0 && i + 1 < code.size() && std::isupper(at(i)) &&
            (std::islower(at(i - 1)) || (std::isdigit(at(i - 1)) && std::islower(at(i + 1))));
        if (wordStart && !name.empty() && name.back() != ' ') name += ' ';
        name += code[i] == '_' ? ' ' : code[i];
    }
    return name;
}

const Group& cabinetTypeOf(std::string_view leaf)
{
    // Bass is tested first and wins over an open back; a name with neither mark counts as closed.
    if (leaf.find("_Bass") != std::string_view::npos) return typeGroup("Bass");
    return typeGroup(leaf.find("_Open") != std::string_view::npos ? "OpenBack" : "ClosedBack");
}

// The speaker count a cabinet's code starts with ("4x12…", "c2x12…").
int speakersOf(const std::string& code)
{
    // Skips letters in front: "c2x12" is read from the 2, and atoi stops at the x, giving 2. A
    // code without digits gives 0.
    const size_t digits = code.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::atoi(code.c_str() + digits);
}

const Group& microphoneTypeOf(std::string_view leaf)
{
    // The word before the first underscore, or the whole name if there is none. The comparison
    // heeds case.
    const std::string_view word = leaf.substr(0, leaf.find('_'));
    if (word == "Bottle") return typeGroup("Tube");
    if (word == "Condenser" || word == "Dynamic" || word == "Ribbon" || word == "Tube")
        return typeGroup(word);
    // Library names without a kind: the ribbon one, else dynamic microphones.
    return typeGroup(word == "Velo8" ? "Ribbon" : "Dynamic");
}
} // namespace

std::vector<CarouselModel> effectModels()
{
    return rowModels(effectCovers);
}

std::vector<CarouselModel> ampModels()
{
    return rowModels(ampCovers);
}

std::vector<CarouselModel> cabinetModels()
{
    std::vector<CarouselModel> models;
    for (const QN::ZRB::TK::CabinetRow& cabinet : QN::ZRB::TK::cabinetRows)
    {
        // The code supplies name, maker, thumbnail and speaker count, while the type comes from
        // the path. The list keeps the table's order.
        const std::string code = codeOf({Catalogue::cabinets, cabinet.index});
        const std::string_view leaf = leafOf(cabinet.basePath);
        const Group& type = cabinetTypeOf(leaf);
        const std::string name = spacedName(code);
        models.push_back({.model = cabinet.index,
                          .name = name,
                          .thumbnail = "CoverCab_" + code,
                          .brand = &makerOf({code}),
                          .type = &type,
                          .face = {.kind = CoverKind::cabinet,
                                   .caption = name,
                                   .colour = type.colour,
                                   .speakers = speakersOf(code)}});
    }
    return models;
}

std::vector<CarouselModel> microphoneModels()
{
    std::vector<CarouselModel> models;
    const auto codes = ModelFaces::microphones().codes;
    for (size_t choice = 0; choice < codes.size(); ++choice)
    {
        // A microphone's model number is its place among the choices, not its row in the library,
        // so the row is looked up to reach the path.
        const int row = Models::CabModel::microphoneRowFor(float(choice));
        const Group& type = microphoneTypeOf(leafOf(QN::ZRB::TK::microphoneRows[size_t(row)].basePath));
        std::string name = codes[choice];
        // Only the shown name is in capitals; the thumbnail keeps the code's own spelling.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        models.push_back({.model = int(choice),
                          .name = name,
                          .thumbnail = std::string("CoverMic_") + codes[choice],
                          .brand = &houseGroup(),
                          .type = &type,
                          .face = {.kind = CoverKind::microphone, .caption = name, .colour = type.colour}});
    }
    return models;
}

} // namespace Resources
