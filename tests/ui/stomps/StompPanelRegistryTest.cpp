#include "tests/ui/stomps/LayoutIds.h"
#include "tests/ui/stomps/StompPanelFixture.h"

#include "ui/stomps/panels/StompEmpty.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using StompPanelRegistry = StompPanelTest;

// The panels that lay out controls of their own instead of the model's layout record: a rocker whose mode
// slider folds the switches, voices or pages that share one set of knobs, an XY pad. Their own tests check
// their controls against their rows.
bool drawsItsOwnLayout(const std::string& name)
{
    return name == "StompTobrinSelkEQ30" ||
           std::ranges::any_of(pedalPanelClasses(), [&](const StompPanelClass& c) { return c.name == name; });
}

} // namespace

TEST(StompPanelNames, EveryEffectIdNamesAClassAndNoOtherIdDoes)
{
    const VN4StompViewControllerDataSourceImpl registry;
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
// model's layout (the empty slot has none; a panel with a layout of its own carries only parameters of its
// model), each knob draws a film, every control lies on the panel, and every image a panel names is drawn by
// the build.
TEST_F(StompPanelRegistry, EveryEffectsPanelCarriesItsLayoutsParametersOnDrawnImages)
{
    const VN4StompViewControllerDataSourceImpl registry;
    for (int model = 0; model < Models::effectModelCount; ++model)
    {
        StompControllerBase& shown = open(model);
        std::multiset<int> tags;
        for (const UXButton* c : controlsOf(shown))
            tags.insert(c->tag());
        if (drawsItsOwnLayout(registry.stompViewControllerClassNameForModelId(model)))
        {
            const SectionView view = shown.modelParametersDelegate().section(shown.engineSection());
            EXPECT_FALSE(tags.empty()) << "model " << model;
            for (const int tag : tags)
                EXPECT_TRUE(view.descriptor(ParamId(tag))) << "model " << model << " tag " << tag;
        }
        else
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
