/*
 * Holds the faces to the catalogue from both sides: built models against faces, and the parameter
 * ids a face names against the row that declares them. catalogueModels() builds the reference map
 * from the rows, namedIds() gathers the ids from a face, and declares() looks one up in a row. The
 * tests share no state; those that need the map build their own and then walk ModelFaces::all().
 * The last test leaves the catalogue aside and lays out a panel from a small row written in place,
 * so that order and positions can be compared exactly.
 */
#include "app/core/ModelFaces.h"
#include "app/core/DefaultPanel.h"
#include "dsp/engine/cab/CabIRRows.h"
#include "dsp/engine/cab/CabModel.h"
#include "dsp/engine/models/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace
{
using Models::ModelRow;

// Labels a model in failure messages, such as "effect 6" for index 6 of the effects. The enum's
// integer value picks the word, so the array must keep the order of Catalogue's enumerators and
// grow with them, or the lookup reads past its end.
std::string nameOf(ModelId model)
{
    constexpr const char* catalogues[] = {"amp ", "effect ", "cabinet "};
    return catalogues[int(model.catalogue)] + std::to_string(model.index);
}

// The models of the catalogue with the row that declares their parameters: every row of the amp and
// effect families, and each cabinet of the cabinet library, a choice of the cabinet row.
std::map<ModelId, const ModelRow*> catalogueModels()
{
    // The map keeps the addresses of rows, so the families must hand out rows that outlive this
    // call.
    std::map<ModelId, const ModelRow*> models;
    const auto add = [&](Catalogue catalogue, const auto& families)
    {
        // emplace leaves an existing entry alone and returns false, so two rows with one index
        // fail here by type name while the first row stays in the map.
        for (const auto& family : families)
            for (const ModelRow& row : family)
                EXPECT_TRUE(models.emplace(ModelId{catalogue, row.index}, &row).second) << row.typeName;
    };
    add(Catalogue::amps, Models::Catalogue::ampFamilies());
    add(Catalogue::effects, Models::Catalogue::effectFamilies());
    // The cabinets differ by index alone and share one row, hence one set of parameter ids. The
    // loop index cannot repeat, so the insertion needs no check.
    for (int cabinet = 0; cabinet < QN::ZRB::TK::cabinetRowCount; ++cabinet)
        models.emplace(ModelId{Catalogue::cabinets, cabinet}, &Models::Catalogue::cabinet());
    return models;
}

// Every parameter id a face names: its live lists, rules, labels, texts and MIDI-learn map, and its
// panel's controls.
std::set<int> namedIds(const ModelFace& face)
{
    // A set, because one id may be named by a control, a rule and a label at once and needs a
    // single check.
    std::set<int> ids;
    for (const PanelControl& control : face.panel.controls)
        ids.insert(control.id.value);
    // A face without a live definition names just the ids of its panel.
    if (!face.live) return ids;
    // value_or turns an absent list into an empty one, so the loop is skipped. It returns a vector
    // by value, which the range-for keeps alive until the loop ends.
    for (const LiveMode::ShowGroup& group : face.live->show.value_or(std::vector<LiveMode::ShowGroup>{}))
    {
        ids.insert(group.parameters.begin(), group.parameters.end());
        for (const LiveMode::Condition& c : group.rule.value_or(std::vector<LiveMode::Condition>{}))
            ids.insert(c.parameter);
    }
    for (const auto& [id, name] : face.live->names)
        ids.insert(id);
    for (const auto& [id, texts] : face.live->values)
        ids.insert(id);
    // Both ends of a mapping are parameter ids, so both must be declared.
    for (const auto& [from, to] : face.live->map)
        ids.insert({from, to});
    return ids;
}

bool declares(const ModelRow& row, int id)
{
    return std::ranges::any_of(row.parameters, [id](const Models::ParameterRow& p) { return p.id == id; });
}
} // namespace

TEST(ModelFaces, TheFacesAndTheCatalogueJoinOneToOne)
{
    const auto models = catalogueModels();
    std::map<ModelId, int> faces;
    for (const ModelFace& face : ModelFaces::all())
        ++faces[face.model];
    // faces[model] inserts a zero for a built model that has no face. The expectation then fails
    // here, and the loop below meets the same entry with its count of 0.
    for (const auto& [model, row] : models)
        if (row->isBuilt())
        {
            EXPECT_EQ(faces[model], 1) << nameOf(model) << " " << row->typeName;
        }
    for (const auto& [model, count] : faces)
    {
        EXPECT_EQ(count, 1) << nameOf(model);
        EXPECT_TRUE(models.contains(model)) << nameOf(model) << " has a face but no model";
        // An assertion, since the next line dereferences the result.
        ASSERT_NE(ModelFaces::of(model), nullptr) << nameOf(model);
        EXPECT_EQ(ModelFaces::of(model)->model, model);
    }
    // Indices outside the faces' range must give null: one below the first amp, one past the last
    // cabinet, and an effect index that has no face.
    for (const ModelId outside : {ModelId{Catalogue::amps, -1}, ModelId{Catalogue::effects, 92},
                                  ModelId{Catalogue::cabinets, QN::ZRB::TK::cabinetRowCount}})
        EXPECT_EQ(ModelFaces::of(outside), nullptr) << nameOf(outside);
    // Every live definition reached its model's face.
    for (const LiveMode::Definition& definition : LiveMode::definitions())
        EXPECT_EQ(ModelFaces::of(definition.model) ? ModelFaces::of(definition.model)->live : nullptr,
                  &definition)
            << nameOf(definition.model);
}

// A row not built yet declares no parameters; its face is checked once it is.
TEST(ModelFaces, EveryParameterAFaceNamesIsDeclaredByItsModelsRow)
{
    const auto models = catalogueModels();
    for (const ModelFace& face : ModelFaces::all())
    {
        const auto found = models.find(face.model);
        // The end test comes first because it guards the dereference. A face without a model is
        // passed over here, as the join test above reports it.
        if (found == models.end() || !found->second->isBuilt()) continue;
        for (const int id : namedIds(face))
            EXPECT_TRUE(declares(*found->second, id)) << nameOf(face.model) << " names " << id;
    }
    const MicrophoneCodes& microphones = ModelFaces::microphones();
    ASSERT_EQ(microphones.parameters.size(), 2u) << "the gear-code sections 9 and 10";
    for (const ParamId id : microphones.parameters)
        EXPECT_TRUE(declares(Models::Catalogue::cabinet(), id.value)) << "microphone parameter " << id.value;
    // A choice is the position of its code, passed as a float like a parameter value. With n
    // codes, choices 0 to n-1 must find a microphone row and choice n must give -1, so neither
    // list can grow without the other.
    for (size_t choice = 0; choice < microphones.codes.size(); ++choice)
        EXPECT_GE(Models::CabModel::microphoneRowFor(float(choice)), 0) << microphones.codes[choice];
    EXPECT_EQ(Models::CabModel::microphoneRowFor(float(microphones.codes.size())), -1)
        << "every microphone choice has a code";
}

TEST(ModelFaces, EachFaceIsPickedFromTheCarouselOfEverySectionItsCatalogueFills)
{
    for (const ModelFace& face : ModelFaces::all())
        for (int number = 0; number < RigSection::count; ++number)
        {
            const Section section = *sectionAt(number);
            // The comparison is by address: carouselIn must return the very entry that carouselOf
            // refers to, and null for a section filled from another catalogue.
            const CarouselEntry* expected =
                catalogueOf(section) == face.model.catalogue ? &ModelFaces::carouselOf(section) : nullptr;
            EXPECT_EQ(carouselIn(face, section), expected) << nameOf(face.model) << " section " << number;
        }
}

// Every built model's panel gives each parameter that reaches the sound one control, of the parameter's
// kind, inside the panel, no two at one place.
TEST(ModelFaces, EveryBuiltModelHasAPanelOfItsHeardParameters)
{
    const auto models = catalogueModels();
    for (const ModelFace& face : ModelFaces::all())
    {
        // at() throws for a face whose model is not in the map, which fails the test instead of
        // dereferencing null.
        const ModelRow& row = *models.at(face.model);
        if (!row.isBuilt()) continue;
        EXPECT_FALSE(face.panel.image.empty()) << nameOf(face.model);
        // A multiset keeps repeats, so a parameter given two controls differs from the heard list,
        // where it stands once.
        std::multiset<int> shown;
        // Only exactly equal coordinates count as one place; controls that merely overlap pass.
        std::set<std::pair<float, float>> places;
        for (const PanelControl& control : face.panel.controls)
        {
            shown.insert(control.id.value);
            EXPECT_TRUE(places.insert({control.x, control.y}).second)
                << nameOf(face.model) << " " << control.id.value;
            EXPECT_GT(control.size, 0.0f);
            // The size is taken as a width around the centre x, in fractions of the panel: x 0.95
            // with size 0.2 would reach 1.05 and fail. Vertically just the centre is checked.
            EXPECT_TRUE(control.x - control.size / 2 >= 0.0f && control.x + control.size / 2 <= 1.0f &&
                        control.y > 0.0f && control.y < 1.0f)
                << nameOf(face.model) << " " << control.id.value;
        }
        // The cabinet link and the placeholders are left out. The bypass stays in, so a panel must
        // show it too.
        std::multiset<int> heard;
        for (const Models::ParameterRow& parameter : row.parameters)
            if (parameter.id != row.cabId &&
                std::ranges::find(row.placeholders, parameter.id) == row.placeholders.end())
                heard.insert(parameter.id);
        EXPECT_EQ(shown, heard) << nameOf(face.model);
    }
}

// A small row: the knobs and the choice fill the grid in declaration order, the switches stand along the
// bottom with the bypass last, and the placeholder and the cabinet link get no control.
TEST(DefaultPanel, DialsInAGridAndTogglesAlongTheBottomBypassLast)
{
    using Models::ParameterRow;
    // Two texts for parameter 3 are what make it a selector; its range of 0 to 1 without the
    // switch flag would otherwise look like a knob's.
    constexpr const char* texts[] = {"A", "B"};
    const ParameterRow parameters[] = {
        {0, "Bypass", "", 0, 0, true, 0, 0, 1, 0, 1}, {1, "Gain", "", 0, 0, false, 5, 0, 10, 0, 1},
        {2, "Boost", "", 0, 0, true, 0, 0, 1, 0, 1},  {3, "Mode", "", 0, 0, false, 0, 0, 1, 0, 1},
        {4, "Tone", "", 0, 0, false, 5, 0, 10, 0, 1}, {5, "knob5", "", 0, 0, false, 0, 0, 10, 0, 1},
        {6, "Cab", "", 0, 0, false, 0, 0, 4, 0, 1},   {7, "Level", "", 0, 0, false, 5, 0, 10, 0, 1},
    };
    const int placeholders[] = {5};
    const Models::ChoiceLabels labels[] = {{3, texts}};
    const ModelRow row{
        .parameters = parameters, .bypassId = 0, .cabId = 6, .placeholders = placeholders, .labels = labels};
    const Panel panel = defaultPanel(row, "small");
    EXPECT_EQ(panel.image, "small");
    std::vector<std::pair<int, ControlKind>> order;
    for (const PanelControl& control : panel.controls)
        order.emplace_back(control.id.value, control.kind);
    using enum ControlKind;
    // Eight parameters less placeholder 5 and cabinet link 6 leave six controls. Bypass 0 is
    // declared first yet comes last, after Boost 2.
    EXPECT_EQ(order, (std::vector<std::pair<int, ControlKind>>{
                         {1, knob}, {3, selector}, {4, knob}, {7, knob}, {2, toggle}, {0, toggle}}));
    // By the order just checked, c[0] to c[3] are Gain, Mode, Tone and Level, and c[4] and c[5]
    // are Boost and Bypass.
    const auto& c = panel.controls;
    // Two by two: the first row's two, then the second's.
    EXPECT_EQ(c[0].y, c[1].y);
    EXPECT_LT(c[0].x, c[1].x);
    // Tone starts the second row in Gain's column, so the two x values must be equal, not just
    // close.
    EXPECT_EQ(c[2].x, c[0].x);
    EXPECT_LT(c[1].y, c[2].y);
    // The toggles below every dial, side by side.
    EXPECT_EQ(c[4].y, c[5].y);
    EXPECT_LT(c[3].y, c[4].y);
    EXPECT_LT(c[4].x, c[5].x);
}
