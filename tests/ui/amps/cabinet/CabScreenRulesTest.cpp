#include "tests/ui/amps/cabinet/CabScreenFixture.h"
#include "tests/ui/main/carousel/CarouselTap.h"
#include "ui/amps/cabinet/CabinetTables.h"
#include "ui/kit/ViewAnimation.h"

#include <gmock/gmock.h>

namespace
{
constexpr int special = CabinetTables::specialCabinet, tweeter = 60, plain = 2;

juce::String micTitle(int model)
{
    return juce::String(VNCarousel::modelNameForModelIndex(model, CabViewController::micCarouselFile)).toUpperCase();
}

// Turning matching on applies the amp's cabinet at once and keeps the choice; turning it off leaves the cabinet.
TEST_F(CabScreenTest, MatchCabFollowsTheAmpOnlyWhenTurnedOn)
{
    store->set("matchCab", false);
    load(0, index(Section::amp));
    CabViewController& cab = make(Idiom::tablet);
    EXPECT_FALSE(cab.matchCabButton().isSelected());
    const auto amp = core->section(Section::amp);
    const int matching = int(amp.value(amp.cabId()));
    const int other = matching == tweeter ? plain : tweeter;
    // From another cabinet, a press on match-cab: its state, the stored choice and the cabinet after it;
    // turning it off changes nothing else.
    struct Case
    {
        bool on;
        int cabinet;
    };
    for (const Case c : {Case{true, matching}, Case{false, other}})
    {
        set(CabParameters::model, float(other));
        cab.matchCabButton().triggerClick();
        wait(20);
        EXPECT_EQ(cab.matchCabButton().isSelected(), c.on);
        EXPECT_EQ(store->boolForKey("matchCab"), c.on);
        EXPECT_EQ(cabinet(), c.cabinet) << c.on;
        if (c.on)
        {
            const auto name = VNCarousel::modelNameForModelIndex(matching, CabViewController::cabCarouselFile);
            EXPECT_EQ(selector.getButtonText(), juce::String(name).toUpperCase()) << "the matched cabinet is named";
        }
    }
}

// A cabinet picked keeps the MIDI binding of the bypass and drops the section's others; a bypass binding
// without a control is not made again; a microphone picked leaves the bindings alone.
TEST_F(CabScreenTest, PickingACabinetKeepsOnlyTheBypassBinding)
{
    CabViewController& cab = make(Idiom::tablet);
    const ParamId bypassId = core->section(Section::cab).bypassId();
    struct Case
    {
        int cc;
        bool relinked;
    };
    for (const Case c : {Case{20, true}, Case{-1, false}})
    {
        controllers->associations = {bound(Section::cab, c.cc), {"", {Section::cab, ParamId(CabParameters::blend)}, 21}};
        controllers->deleted.clear();
        controllers->linked.clear();
        cab.cabSelectorPressed();
        ASSERT_NE(dragToAndTap(cab.carousel(), plain), nullptr);
        EXPECT_EQ(cabinet(), plain);
        EXPECT_THAT(controllers->deleted, testing::AllOf(testing::Contains(std::pair{5, 0}),
                                                         testing::Each(std::pair{5, 0})))
            << "only the MIDI source's bindings go";
        const std::vector<std::pair<ParameterRef, int>> relinked{{{Section::cab, bypassId}, c.cc}};
        EXPECT_EQ(controllers->linked, c.relinked ? relinked : decltype(relinked){}) << c.cc;
        set(CabParameters::model, 0.0f);
    }
    controllers->deleted.clear();
    cab.micButtonPressed(cab.rightMicSelectorButton());
    ASSERT_NE(dragToAndTap(cab.micCarousel(), 13), nullptr);
    EXPECT_EQ(int(param(CabParameters::mics[1].model)), 13);
    EXPECT_EQ(cab.rightMicSelectorButton().getButtonText(), micTitle(13));
    EXPECT_TRUE(controllers->deleted.empty());
}

// The special cabinet locks the microphones' accessories and empties their titles; another cabinet frees them.
TEST_F(CabScreenTest, TheSpecialCabinetLocksTheMicrophones)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        CabViewController& cab = make(idiom);
        cab.cabPreviewButton().triggerClick();
        wait(20);
        ASSERT_TRUE(cab.cabPreviewButton().isSelected());
        set(CabParameters::model, float(special));
        cab.presetChangedObserver();
        EXPECT_EQ(cab.leftMicSelectorButton().getButtonText(), "");
        EXPECT_EQ(cab.rightMicSelectorButton().getButtonText(), "");
        EXPECT_NEAR(cab.micBlendView().getAlpha(), 0.5f, 0.01f);
        bool bar = true, barChildren = true;
        cab.topBar().getInterceptsMouseClicks(bar, barChildren);
        EXPECT_FALSE(bar || barChildren) << "the microphones' selectors take no presses";
        EXPECT_FALSE(cab.cabPreviewButton().isVisible());
        EXPECT_FALSE(cab.cabPreviewButton().isSelected());
        set(CabParameters::model, float(plain));
        cab.presetChangedObserver();
        EXPECT_EQ(cab.leftMicSelectorButton().getButtonText(), micTitle(int(param(CabParameters::mics[0].model))));
        EXPECT_EQ(cab.micBlendView().getAlpha(), 1.0f);
        EXPECT_TRUE(cab.cabPreviewButton().isVisible());
        screen.reset();
    }
}

// Over every cabinet: the tweeter control shows only for the one whose section has a tweeter, with its level.
TEST_F(CabScreenTest, TheTweeterShowsOnlyOnTheCabinetThatHasOne)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        CabViewController& cab = make(idiom);
        set(CabParameters::highLevel, 0.7f);
        for (const auto& row : CabinetTables::cabinets())
        {
            set(CabParameters::model, float(row.model));
            cab.rebuildCab();
            EXPECT_EQ(cab.highLevelView().isVisible(), row.model == tweeter) << row.model;
        }
        set(CabParameters::model, float(tweeter));
        cab.rebuildCab();
        EXPECT_NEAR(idiom == Idiom::tablet ? cab.highLevelKnob().value() : float(cab.highLevelSlider().getValue()), 0.7f, 0.01f);
        screen.reset();
    }
}

// The blend and bypass reach the core; a double click on the blend sets the middle.
TEST_F(CabScreenTest, BlendAndBypassGoThroughTheCore)
{
    CabViewController& cab = make(Idiom::tablet);
    cab.micBlendSlider().setValue(0.2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(param(CabParameters::blend), 0.2f);
    const auto thumb = cab.micBlendSlider().getLocalBounds().getCentre().toFloat();
    cab.micBlendSlider().mouseDoubleClick(pointerAt(cab.micBlendSlider(), thumb, 0.0, thumb, {}, 2));
    EXPECT_FLOAT_EQ(param(CabParameters::blend), 0.5f);
    const bool bypassed = core->section(Section::cab).isBypassed();
    cab.bypassButton().triggerClick();
    wait(20);
    EXPECT_EQ(core->section(Section::cab).isBypassed(), !bypassed);
    EXPECT_EQ(cab.bypassButton().isSelected(), !bypassed);
}

TEST(CabinetTables, ShortTitlesAndLookups)
{
    struct Case
    {
        const char* title;
        const char* mic;
        const char* cab;
    };
    const Case cases[] = {{"VINTAGE DYNAMIC", "V DYN", "VINTAGE DYNAMIC"},
                          {"BOTTLE CONDENSER RIBBON", "BOT COND RIB", "BOTTLE CONDENSER RIBBON"},
                          {"2X12 HALDEN XENODE", "2X12 HALDEN XENODE", "2X12 HALDEN XN"},
                          {"4X12 PLAIN", "4X12 PLAIN", "4X12 PLAIN"},
                          {"DYNAMICDYNAMIC", "DYNDYN", "DYNAMICDYNAMIC"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CabinetTables::trimmedMicName(c.title), c.mic);
        EXPECT_EQ(CabinetTables::trimmedCabName(c.title), c.cab);
    }
    for (const int outside : {-1, 68}) EXPECT_FALSE(CabinetTables::cabinetRow(outside)) << outside;
    EXPECT_FALSE(CabinetTables::microphoneRow(CabinetTables::noMicrophone));
    EXPECT_STREQ(CabinetTables::cabinetRow(1)->name, CabinetTables::cabinetRow(32)->name);
    EXPECT_EQ(micTitle(CabinetTables::noMicrophone), "");
}

// The phone's drawer: opening it with no title chosen shows the cabinets; the chosen title closes it, another
// one switches carousels at once.
TEST_F(CabScreenTest, ThePhoneDrawerShowsTheChosenCarousel)
{
    CabViewController& cab = make(Idiom::phone);
    cab.plusButton().triggerClick();
    wait(20);
    runUntil([&cab] { return !isAnimating(cab.carouselHandle()); }, 5.0);
    EXPECT_TRUE(cab.isCarouselOpen());
    EXPECT_TRUE(cab.cabTitleButton().getToggleState());
    EXPECT_TRUE(cab.carouselContainer().isVisible());
    EXPECT_FALSE(cab.micCarouselContainer().isVisible());
    cab.rightMicTitleButton().triggerClick();
    wait(20);
    EXPECT_TRUE(cab.micCarouselContainer().isVisible());
    EXPECT_EQ(cab.micCarousel().engineSectionIndex(), CabViewController::mic2Section);
    cab.rightMicTitleButton().triggerClick();
    wait(20);
    runUntil([&cab] { return !isAnimating(cab.carouselHandle()); }, 5.0);
    EXPECT_FALSE(cab.isCarouselOpen());
    EXPECT_FALSE(cab.rightMicTitleButton().getToggleState());
}

// The phone's preview hides the match-cab and preview buttons; closing it from inside brings them back.
TEST_F(CabScreenTest, ThePhonePreviewHidesItsButtonsWhileOpen)
{
    CabViewController& cab = make(Idiom::phone);
    cab.cabPreviewButton().triggerClick();
    wait(20);
    EXPECT_FALSE(cab.matchCabButton().isVisible());
    EXPECT_FALSE(cab.cabPreviewButton().isVisible());
    cab.previewController().closeButton().triggerClick();
    wait(20);
    EXPECT_TRUE(cab.matchCabButton().isVisible());
    EXPECT_TRUE(cab.cabPreviewButton().isVisible());
    EXPECT_FALSE(cab.cabPreviewButton().isSelected());
}
} // namespace
