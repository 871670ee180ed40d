#include "tests/ui/stomps/StompPanelFixture.h"

#include "ui/stomps/panels/StompEmpty.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using StompPanelRegistry = StompPanelTest;

// Until every family has its classes, the ids of the missing ones name no class yet.
bool everyFamilyLanded()
{
    return !pedalPanelClasses().empty() && !tempoPanelClasses().empty() && !selectorPanelClasses().empty();
}

std::multiset<int> layoutIds(int model)
{
    std::multiset<int> ids;
    for (const PanelControl& control : ModelFaces::of({Catalogue::effects, model})->panel.controls)
        ids.insert(control.id.value);
    return ids;
}

// The models whose class the film-strip family gives.
std::vector<int> filmStripModels()
{
    const VN4StompViewControllerDataSourceImpl registry;
    std::vector<int> models;
    for (int model = 0; model < Models::effectModelCount; ++model)
    {
        const std::string name = registry.stompViewControllerClassNameForModelId(model);
        if (std::ranges::any_of(filmStripPanelClasses(), [&](const StompPanelClass& c) { return c.name == name; }))
            models.push_back(model);
    }
    return models;
}
} // namespace

TEST(StompPanelNames, EveryEffectIdNamesAClassAndNoOtherIdDoes)
{
    const VN4StompViewControllerDataSourceImpl registry;
    if (everyFamilyLanded())
        for (int model = 0; model < Models::effectModelCount; ++model)
        {
            const std::string name = registry.stompViewControllerClassNameForModelId(model);
            EXPECT_TRUE(makeStompPanel(name)) << model << " " << name;
        }
    // The film-strip family's classes are all named by the table, each once.
    std::set<std::string> named(registry.classNames.begin(), registry.classNames.end());
    EXPECT_EQ(named.size(), registry.classNames.size());
    for (const StompPanelClass& c : filmStripPanelClasses())
        EXPECT_TRUE(named.contains(c.name)) << c.name;
    EXPECT_EQ(registry.stompViewControllerClassNameForModelId(91), "StompPowerGrid");
    EXPECT_EQ(registry.stompViewControllerClassNameForModelId(11), "StompEmpty");
    for (const int outside : {92, -1, 1000})
        EXPECT_EQ(registry.stompViewControllerClassNameForModelId(outside), "") << outside;
    EXPECT_FALSE(makeStompPanel(""));
    EXPECT_FALSE(makeStompPanel("StompNothing"));
}

// Every effect's panel, made as the pedalboard makes it: its controls carry exactly the parameters of the
// model's layout (the empty slot has none), each knob draws a film, every control lies on the panel, and
// every image a panel names is drawn by the build.
TEST_F(StompPanelRegistry, EveryEffectsPanelCarriesItsLayoutsParametersOnDrawnImages)
{
    std::vector<int> models = filmStripModels();
    if (everyFamilyLanded())
    {
        models.clear();
        for (int model = 0; model < Models::effectModelCount; ++model)
            models.push_back(model);
    }
    for (const int model : models)
    {
        StompControllerBase& shown = open(model);
        std::multiset<int> tags;
        for (const UXButton* c : controlsOf(shown))
            tags.insert(c->tag());
        EXPECT_EQ(tags, model == StompEmpty::model ? std::multiset<int>{} : layoutIds(model)) << "model " << model;
        for (const UXKnob* k : shown.knobs)
            EXPECT_GT(k->filmCount(), 1) << "model " << model << " knob " << k->tag();
        for (const UXButton* c : controlsOf(shown))
            EXPECT_TRUE(shown.getLocalBounds().contains(c->getBounds())) << "model " << model << " " << c->tag();
    }
    EXPECT_EQ(ImageStore::shared().unresolvedNames(), std::set<std::string>{});
}

TEST_F(StompPanelRegistry, TheEmptySlotShowsNoControlsAndIgnoresAutomation)
{
    StompControllerBase& empty = open(StompEmpty::model);
    EXPECT_NE(dynamic_cast<StompEmpty*>(&empty), nullptr);
    EXPECT_TRUE(controlsOf(empty).empty());
    EXPECT_FALSE(empty.needsPostFxButtonOffsetUpdate());
    EXPECT_EQ(empty.knobsFilmSampleName(), "DelayDialsFilmFirst.png");
    EXPECT_EQ(empty.knobsFilmImageName(), "DelayDialsFilmFirstFilm_hv.png");
}
