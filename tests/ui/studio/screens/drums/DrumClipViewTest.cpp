#include "platform/services/AppFolders.h"
#include "tests/ui/studio/screens/drums/DrumTrackFixture.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "ui/kit/ImageStore.h"
#include "ui/studio/screens/lanes/ClipActionDelegate.h"
#include "ui/studio/screens/lanes/DrumClipView.h"

#include <gtest/gtest.h>

namespace IDs = QN::DAW::IDs;
using Captions = DrumFillView::Captions;

// A clip view of 200 by 80 points, as a lane holds it.
class DrumClipViewTest : public DrumTrackTest
{
protected:
    juce::Component lane;
    QN::DAW::ProjectItem clip;
    std::shared_ptr<DrumClipView> view;

    void SetUp() override
    {
        DrumTrackTest::SetUp();
        clip = addClip("Rock2_3Groove3_2MainA", 0, 8);
        view = DrumClipView::make(clip);
        lane.setBounds(0, 0, 400, 80);
        lane.setVisible(true);
        view->setBounds(0, 0, 200, 80);
        lane.addAndMakeVisible(*view);
    }
    void TearDown() override
    {
        view.reset();
        DrumTrackTest::TearDown();
    }
    // Sets or removes a property the way the lanes do, then lets the view follow on the main queue.
    void change(const juce::Identifier& key, const juce::var& value)
    {
        if (value.isVoid()) clip.removeProperty(key, false);
        else clip.setProperty(key, value, false);
        runUntil([] { return false; }, 0.05);
    }
    static juce::Rectangle<int> shown(const DrumFillView& panel) { return panel.isVisible() ? panel.getBounds() : juce::Rectangle<int>(); }
};

TEST(DrumFillView, CaptionsOfPatternNames)
{
    GuiEnvironment gui;
    struct Case
    {
        const char* name;
        Captions captions;
    } cases[] = {
        {"Rock2_3Groove3_2MainA", {"ROCK2", "3", "MAIN A"}},
        {"Pop2_4Groove4_1Intro", {"POP2", "4", "INTRO"}},
        {"Funk_1Groove1_4FillB", {"FUNK", "1", "FILL B"}},
        {"Rock_2Groove2_3VarB", {"ROCK", "2", "VAR B"}},
        {"Rests_1Groove1_8Outro", {"RESTS", "", "1 EIGHTH"}},
        {"Rests_1Groove1_2MainA", {"RESTS", "", "2 BARS"}},
        {"Rests_1Groove1_1Intro", {"RESTS", "", "1 BAR"}},
        {"Odd", {"ODD", "", ""}}, // not three parts: what there is
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrumFillView::captionsFor(c.name), c.captions) << c.name;
}

// The main pattern alone fills the clip; one fill takes its half and moves the main pattern, outlined, into
// the other; two fills hide the main pattern.
TEST_F(DrumClipViewTest, PanelsByTheFillsPresent)
{
    const juce::Rectangle<int> whole{5, 5, 190, 70}, left{5, 5, 95, 70}, right{100, 5, 95, 70};
    struct Case
    {
        bool pre, post;
        juce::Rectangle<int> main, preFill, postFill;
        bool outlined;
    } cases[] = {
        {false, false, whole, {}, {}, false},
        {true, false, right, left, {}, true},
        {false, true, left, {}, right, true},
        {true, true, {}, left, right, false},
    };
    for (const auto& c : cases)
    {
        change(DrumIDs::drumPrefillSampleName, c.pre ? juce::var("Rock2_3Groove3_1Intro") : juce::var());
        change(DrumIDs::drumPostfillSampleName, c.post ? juce::var("Rock2_3Groove3_4FillA") : juce::var());
        EXPECT_EQ(shown(view->mainView), c.main) << c.pre << c.post;
        EXPECT_EQ(shown(view->preFillView), c.preFill) << c.pre << c.post;
        EXPECT_EQ(shown(view->postFillView), c.postFill) << c.pre << c.post;
        EXPECT_EQ(view->mainView.getBorderColour() == juce::Colours::black, c.outlined) << c.pre << c.post;
    }
    EXPECT_EQ(view->preFillView.captions(), (Captions{"ROCK2", "3", "INTRO"}));
    EXPECT_EQ(view->postFillView.captions(), (Captions{"ROCK2", "3", "FILL A"}));
}

// The cymbal sounds from the clip's start: its mark is on the pre-fill when there is one, else on the main
// pattern, and moves back when the pre-fill goes.
TEST_F(DrumClipViewTest, CymbalMarkOnThePanelThatStartsTheClip)
{
    EXPECT_FALSE(view->mainView.isCymbalVisible());
    change(DrumIDs::drumCymbalSampleName, "Rock2_Cymbal");
    EXPECT_TRUE(view->mainView.isCymbalVisible());
    change(DrumIDs::drumPrefillSampleName, "Rock2_3Groove3_1Intro");
    EXPECT_TRUE(view->preFillView.isCymbalVisible());
    EXPECT_FALSE(view->mainView.isCymbalVisible());
    change(DrumIDs::drumPrefillSampleName, juce::var());
    EXPECT_TRUE(view->mainView.isCymbalVisible());
    view->hideLabels(true);
    EXPECT_FALSE(view->mainView.isCymbalVisible()) << "hidden with the captions";
    view->hideLabels(false);
    EXPECT_TRUE(view->mainView.isCymbalVisible());
    change(DrumIDs::drumCymbalSampleName, juce::var());
    EXPECT_FALSE(view->mainView.isCymbalVisible());
}

// Both cymbal looks are drawn by the builder.
TEST(DrumFillView, EveryImageItShowsIsDrawn)
{
    GuiEnvironment gui;
    auto& store = ImageStore::shared();
    store.setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
    store.clearRecord();
    DrumFillView panel;
    panel.setHighlighted(true);
    panel.setHighlighted(false);
    EXPECT_EQ(store.askedNames(), (std::set<std::string>{DrumFillView::cymbalOn, DrumFillView::cymbalOff}));
    EXPECT_EQ(store.unresolvedNames(), std::set<std::string>{});
    EXPECT_GT(panel.cymbalImage.getImage().getWidth(), 0);
}

// A selected clip turns orange with black captions and the lit cymbal.
TEST_F(DrumClipViewTest, SelectionColours)
{
    change(DrumIDs::drumCymbalSampleName, "Rock2_Cymbal");
    EXPECT_EQ(seenAt(*view, {100, 3}), juce::Colour(44, 45, 47));
    change(IDs::isSelected, true);
    EXPECT_EQ(seenAt(*view, {100, 3}), juce::Colour::fromFloatRGBA(1.0f, 0.635f, 0.129f, 1.0f));
    EXPECT_EQ(seenAt(*view, {0, 0}), juce::Colours::black) << "the border";
    EXPECT_TRUE(view->mainView.isHighlighted());
    EXPECT_EQ(view->mainView.styleLabel.findColour(juce::Label::textColourId), juce::Colours::black);
}

// Dragging an unselected clip moves nothing; dragging a fill panel is reported whether or not the clip is
// selected, and says which fill.
TEST_F(DrumClipViewTest, DragsOfTheClipAndOfItsFills)
{
    change(DrumIDs::drumPrefillSampleName, "Rock2_3Groove3_1Intro");
    change(DrumIDs::drumPostfillSampleName, "Rock2_3Groove3_4FillA");
    int clipDrags = 0;
    std::vector<bool> fillDrags;
    view->onDrag = [&](LaneDrag::Phase, juce::Point<float>) { ++clipDrags; };
    view->onFillDrag = [&](LaneDrag::Phase phase, bool preFill, juce::Point<float>)
    { if (phase == LaneDrag::Phase::began) fillDrags.push_back(preFill); };
    dragAcross(*view, *view, {50, 40}, {50, 140}, 100.0);
    EXPECT_EQ(clipDrags, 0) << "an unselected clip stays";
    for (auto* panel : {&view->postFillView, &view->preFillView})
        dragAcross(*panel, *panel, {20, 40}, {20, 140}, 100.0);
    EXPECT_EQ(fillDrags, (std::vector<bool>{false, true}));
}

TEST_F(DrumClipViewTest, ComparesByStartBeat)
{
    const auto later = DrumClipView::make(addClip("Rock2_3Groove3_2MainB", 8, 12));
    const auto same = DrumClipView::make(addClip("Rock2_3Groove3_2MainB", 0, 4));
    EXPECT_EQ(view->compare(*later), -1);
    EXPECT_EQ(later->compare(*view), 1);
    EXPECT_EQ(view->compare(*same), 0);
}

// A click on a fill panel selects the clip, as a click anywhere on it does.
TEST_F(DrumClipViewTest, ClickOnAFillSelectsTheClip)
{
    change(DrumIDs::drumPrefillSampleName, "Rock2_3Groove3_1Intro");
    struct Lane final : ClipActionDelegate
    {
        int selected = 0;
        void clipSelectionChanged(bool on, StudioClip&) override { selected += on ? 1 : 0; }
    } delegate;
    view->setDelegate(&delegate);
    SyntheticPointer(lane).tap({30.0f, 40.0f});
    EXPECT_EQ(delegate.selected, 1);
    SyntheticPointer(lane).tap({150.0f, 40.0f});
    EXPECT_EQ(delegate.selected, 2) << "the main pattern's half";
}
