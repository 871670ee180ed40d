#include "tests/ui/amps/AmpPanelFixture.h"

#include "ui/amps/panels/ChannelViewsAmpPanel.h"
#include "ui/amps/panels/FilmStripAmpPanel.h"
#include "ui/amps/panels/FourChannelAmpPanel.h"
#include "ui/amps/panels/HarnessAmpPanel.h"
#include "ui/amps/panels/CableAmpPanel.h"
#include "ui/amps/panels/InstrumentCableAmpPanel.h"
#include "ui/amps/panels/LampAmpPanel.h"
#include "ui/amps/panels/LogoAmpPanel.h"
#include "ui/amps/panels/PatchCableAmpPanel.h"
#include "ui/amps/panels/PulledKnobAmpPanel.h"
#include "ui/amps/panels/SeparateSwitchAmpPanel.h"
#include "ui/amps/panels/SlideSwitchAmpPanel.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/main/controls/UXSharedMappedImages.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using FilmStripAmpPanels = AmpPanelTest;

std::multiset<int> ampLayoutIds(int model)
{
    std::multiset<int> ids;
    for (const PanelControl& control : ModelFaces::of({Catalogue::amps, model})->panel.controls)
        ids.insert(control.id.value);
    return ids;
}

// The amps whose panels other families give, with films of their own: the Endel, Lorvik, Dual Xenode
// and Corwin heads, and the acoustic rows that have no panel.
bool hasOwnFamily(int model)
{
    return std::set<int>{24, 25, 27, 28, 29, 30, 33, 34, 50}.contains(model);
}

// A touch on a control, as a user taps it.
void tap(juce::Component& control)
{
    const juce::Point<float> centre = control.getLocalBounds().getCentre().toFloat();
    control.mouseDown(pointerAt(control, centre, 0.0, centre));
    control.mouseUp(pointerAt(control, centre, 80.0, centre));
    Platform::MainQueue::main().drain();
}
// Whether a class of another family shadows the plain panel of the row.
bool shadowed(const char* className)
{
    const auto named = [className](const AmpPanelClass& c) { return std::string_view(c.name) == className; };
    return std::ranges::any_of(movingPartAmpPanelClasses(), named) ||
           std::ranges::any_of(channelBodyAmpPanelClasses(), named);
}

} // namespace

TEST(FilmStripAmpRows, EveryOtherAmpOfTheRegistryHasOneRowOfItsOwnClass)
{
    for (int model = 0; model < AmpControllerBase::modelCount; ++model)
    {
        const std::string name = "Amp" + AmpControllerBase::ampXibNameForIndex(model);
        const FilmStripAmpRow* row = filmStripAmpRowOf(name);
        EXPECT_EQ(row != nullptr, !hasOwnFamily(model)) << name;
        if (row)
        {
            EXPECT_EQ(row->plain.model, model) << name;
        }
    }
    EXPECT_EQ(filmStripAmpRows().size(), size_t(AmpControllerBase::modelCount - 9));
    EXPECT_FALSE(filmStripAmpRowOf("AmpNothing"));
}

// The film names as each device looks them up: constant, device-targeted, formatted (with the capital P of
// the one head that writes it so), and chosen per device.
TEST(FilmStripAmpRows, FilmNamesReadAsTheDeviceLooksThemUp)
{
    struct Case
    {
        const char* className;
        Idiom idiom;
        const char* sample;
        const char* film;
    };
    const Case cases[] = {
        {"AmpMarlowJCM", Idiom::phone, "MarlowDialJCMFirst_iphone.png", "MarlowDialJCMStrip_iphone.png"},
        {"AmpMarlowJCM", Idiom::tablet, "MarlowDialJCMFirst_ipad.png", "MarlowDialJCMStrip_ipad.png"},
        {"AmpPelham5150", Idiom::tablet, "PelhamFirst.png", "PelhamDial.png"},
        {"AmpCalderQW500", Idiom::tablet, "QW500DialsFilmFirst_iPad.png", "QW500DialsFilm_iPad.png"},
        {"AmpCalderQW500", Idiom::phone, "QW500DialsFilmFirst.png", "QW500DialsFilm.png"},
        {"AmpHiAmp", Idiom::tablet, "HiAmpDialFirst_ipad.png", "HiAmpDialFilm_ipad.png"},
        {"AmpBrit8000", Idiom::phone, "Brit8000MarlowGoldDialsFilmFirst", "Brit8000MarlowGoldDialsFilm.png"},
        {"AmpTamberGW30", Idiom::tablet, "GW30DialFirst.png", "GW30Dial.png"},
        {"AmpTamberGW30", Idiom::phone, "TamberAmpDialFirst.png", "TamberAmpDialFilmStrip_hv.png"},
        {"AmpCalder57CustomPellin", Idiom::tablet, "LargeChickenheadDialFirst.png", "LargeChickenheadDialFilm.png"},
        {"AmpCalder57CustomPellin", Idiom::phone, "SmallChickenheadDialFirst.png", "SmallChickenheadDialFilm.png"},
        {"AmpRadleyRG100", Idiom::tablet, "", ""},
    };
    for (const Case& c : cases)
    {
        const FilmStripAmpRow& row = *filmStripAmpRowOf(c.className);
        EXPECT_EQ(row.sample(c.idiom), c.sample) << c.className;
        EXPECT_EQ(row.film(c.idiom), c.film) << c.className;
    }
}

// Every film-strip amp panel, made as the amp screen makes it on either device: the registry makes the
// class of its row, its controls carry exactly its layout's parameters (none for an amp not built, which
// lies under its cover), each knob draws a film, and every image a panel names is drawn by the build.
TEST_F(FilmStripAmpPanels, EveryPanelCarriesItsLayoutsParametersOnDrawnImages)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
    {
        ImageStore::shared().setIdiom(idiom);
        for (const FilmStripAmpRow& row : filmStripAmpRows())
        {
            const int model = row.plain.model;
            AmpControllerBase& shown = openAmp(model);
            EXPECT_EQ(shown.ampIndex(), model);
            std::multiset<int> tags;
            for (const UXButton* c : controlsOf(shown))
                tags.insert(c->tag());
            // The Calder heads add the two input switches their layout keeps off (they reach no sound).
            std::multiset<int> expected = ampLayoutIds(model);
            if (const auto* separate = dynamic_cast<SeparateSwitchAmpPanel*>(&shown); separate && separate->afdSwitch)
                tags.insert(separate->afdSwitch->tag());
            if (dynamic_cast<PatchCableAmpPanel*>(&shown) && !expected.empty())
                expected.insert({PatchCableAmpPanel::inputSwitch, PatchCableAmpPanel::bridgeSwitch});
            // A class of another family lays out controls of its own; its family's tests check them.
            if (!shadowed(row.plain.className))
            {
                EXPECT_EQ(tags, expected) << row.plain.className;
                EXPECT_EQ(tags.empty(), !Models::ampModelEntry(model).isBuilt()) << row.plain.className;
            }
            for (const UXKnob* k : shown.knobs)
                EXPECT_GT(k->filmCount(), 1) << row.plain.className << " knob " << k->tag();
            // On the tablet's amp area (the phone's panel fills a taller page); a moving part stands where
            // its row puts it, which its own test checks.
            const auto* cable = dynamic_cast<CableAmpPanel*>(&shown);
            for (const UXButton* c : controlsOf(shown))
            {
                if (cable && cable->part() == c) continue;
                if (idiom == Idiom::tablet && c->isVisible())
                {
                    EXPECT_TRUE(shown.getLocalBounds().contains(c->getBounds()))
                        << row.plain.className << " " << c->tag() << " " << c->getBounds().toString();
                }
            }
        }
    }
    EXPECT_EQ(ImageStore::shared().unresolvedNames(), std::set<std::string>{});
}

TEST_F(FilmStripAmpPanels, TheRegistryMakesEachMechanismsClass)
{
    const auto is = []<typename Panel>(AmpControllerBase& p) { return dynamic_cast<Panel*>(&p) != nullptr; };
    EXPECT_TRUE(is.operator()<SlideSwitchAmpPanel>(openAmp(5)));
    EXPECT_TRUE(is.operator()<SlideSwitchAmpPanel>(openAmp(36)));
    EXPECT_TRUE(is.operator()<PatchCableAmpPanel>(openAmp(38)));
    EXPECT_TRUE(is.operator()<InstrumentCableAmpPanel>(openAmp(39)));
    EXPECT_TRUE(is.operator()<LampAmpPanel>(openAmp(48)));
    EXPECT_TRUE(is.operator()<LampAmpPanel>(openAmp(73)));
    EXPECT_TRUE(is.operator()<LogoAmpPanel>(openAmp(21)));
    EXPECT_TRUE(is.operator()<ChannelViewsAmpPanel>(openAmp(60)));
    EXPECT_TRUE(is.operator()<HarnessAmpPanel>(openAmp(58)));
    EXPECT_TRUE(is.operator()<FourChannelAmpPanel>(openAmp(61)));
    EXPECT_TRUE(is.operator()<PulledKnobAmpPanel>(openAmp(52)));
    EXPECT_TRUE(is.operator()<SeparateSwitchAmpPanel>(openAmp(10)));
    EXPECT_TRUE(is.operator()<FilmStripAmpPanel>(openAmp(7)));
}

// A knob on a film of its own asks for it as the device names it; the others keep the panel's film.
TEST_F(FilmStripAmpPanels, OwnFilmsOfTagsAreAskedAsTheDeviceNamesThem)
{
    for (const auto& [idiom, chorusVib] : {std::pair{Idiom::tablet, "JazzAmpDialsChorusVibFilm_ipad"},
                                           std::pair{Idiom::phone, "JazzAmpDialsChorusVibFilm"}})
    {
        ImageStore::shared().setIdiom(idiom);
        ImageStore::shared().clearRecord();
        // Films are mapped once per sample: start from none mapped, so that the panel asks for its own.
        if (amp) amp->removeObservers();
        amp.reset();
        UXSharedMappedImages::deleteInstance();
        openAmp(70);
        EXPECT_TRUE(ImageStore::shared().askedNames().contains(std::string(chorusVib) + ".png")) << chorusVib;
        auto* vibChr = dynamic_cast<UXKnobTrigger*>(ampControl(10));
        ASSERT_NE(vibChr, nullptr);
        EXPECT_EQ(vibChr->triggerValuesCount, 3);
        EXPECT_EQ(vibChr->mouseToControlRatio, 10.0f);
    }
}

// The slide switches stand in for the layout's switches of their tags, the bypass lever first among the
// buttons; each lever sits at its end for the value, and a tap on one sets its parameter.
TEST_F(FilmStripAmpPanels, SlideSwitchesMoveTheirLeverAndSetTheirParameter)
{
    using enum UXSlideSwitch::Alignment;
    struct Case
    {
        int model, tag;
        UXSlideSwitch::Alignment on, off;
    };
    for (const Case& c : {Case{5, 7, start, end}, Case{5, 10, end, start}, Case{9, 10, end, start},
                          Case{14, 8, end, start}, Case{36, 7, end, start}})
    {
        auto& panel = dynamic_cast<SlideSwitchAmpPanel&>(openAmp(c.model));
        UXSlideSwitch* slide = panel.slideSwitch(c.tag);
        ASSERT_NE(slide, nullptr) << c.model;
        EXPECT_EQ(ampControl(c.tag), slide) << c.model;
        EXPECT_TRUE(slide->isVisible() && slide->getParentComponent() == &panel) << c.model;
        const float height = float(slide->getHeight());
        const auto leverAt = [&] { return slide->imageBounds().getY() == 0.0f ? start : end; };
        ASSERT_LT(slide->imageBounds().getHeight(), height) << c.model;
        EXPECT_EQ(leverAt(), c.off) << c.model;
        tap(*slide);
        EXPECT_EQ(ampValue(c.tag), 1.0f) << c.model;
        EXPECT_EQ(leverAt(), c.on) << c.model;
        setAmp(c.tag, 0.0f);
        EXPECT_EQ(leverAt(), c.off) << c.model;
    }
    auto& corvane = dynamic_cast<SlideSwitchAmpPanel&>(openAmp(5));
    EXPECT_EQ(corvane.buttons.front(), corvane.slideSwitch(10));
    ASSERT_NE(corvane.onOffLed, nullptr);
    EXPECT_TRUE(corvane.onOffLed->isVisible());
    tap(*corvane.slideSwitch(10));
    EXPECT_FALSE(corvane.onOffLed->isVisible());
}

// "Mode" and the two input switches of the Calder heads, with the patch cables and the main cable's place.
TEST_F(FilmStripAmpPanels, TheInputSwitchesMakeTheModeAndPlaceTheCables)
{
    struct Case
    {
        int mode;
        float input, bridge;
        bool patch1, patch2, spare;
        int mainX;
    };
    const Case cases[] = {
        {0, 1, 0, false, false, true, 0},
        {1, 0, 0, false, false, true, -56},
        {2, 0, 1, true, false, false, -56},
        {3, 1, 1, false, true, false, 0},
    };
    for (const int model : {38, 41})
        for (const Case& c : cases)
        {
            load(model, index(Section::amp));
            setAmp(PatchCableAmpPanel::mode, float(c.mode));
            auto& panel = dynamic_cast<PatchCableAmpPanel&>(openAmp(model));
            EXPECT_EQ(ampControl(PatchCableAmpPanel::inputSwitch)->value(), c.input) << model << " mode " << c.mode;
            EXPECT_EQ(ampControl(PatchCableAmpPanel::bridgeSwitch)->value(), c.bridge) << model << " mode " << c.mode;
            EXPECT_EQ(panel.patchCable1->isVisible(), c.patch1) << model << " mode " << c.mode;
            EXPECT_EQ(panel.patchCable2->isVisible(), c.patch2) << model << " mode " << c.mode;
            EXPECT_EQ(panel.nonUsedPatchCable->isVisible(), c.spare) << model << " mode " << c.mode;
            EXPECT_EQ(panel.mainCable->getX(), c.mainX) << model << " mode " << c.mode;
        }
    // From "Mode" 2, the input switch on writes 3, swaps the patch cables and slides the main cable.
    load(41, index(Section::amp));
    setAmp(PatchCableAmpPanel::mode, 2.0f);
    auto& zarAza = dynamic_cast<PatchCableAmpPanel&>(openAmp(41));
    tap(*ampControl(PatchCableAmpPanel::inputSwitch));
    EXPECT_EQ(ampValue(PatchCableAmpPanel::mode), 3.0f);
    EXPECT_FALSE(zarAza.patchCable1->isVisible());
    EXPECT_TRUE(zarAza.patchCable2->isVisible());
    EXPECT_EQ(zarAza.mainCable->getX(), 0);
    // A switch changed elsewhere makes the mode too; "Mode" changed alone leaves the switches.
    setAmp(PatchCableAmpPanel::bridgeSwitch, 0.0f);
    EXPECT_EQ(ampValue(PatchCableAmpPanel::mode), 0.0f);
    setAmp(PatchCableAmpPanel::mode, 1.0f);
    EXPECT_EQ(ampControl(PatchCableAmpPanel::inputSwitch)->value(), 1.0f);
}

TEST_F(FilmStripAmpPanels, TheInstrumentCableFollowsItsSwitch)
{
    for (const auto& [instruments, x] : {std::pair{1.0f, -127}, std::pair{0.0f, -61}})
    {
        load(39, index(Section::amp));
        setAmp(InstrumentCableAmpPanel::instruments, instruments);
        auto& panel = dynamic_cast<InstrumentCableAmpPanel&>(openAmp(39));
        EXPECT_EQ(panel.mainCable->getX(), x) << instruments;
        setAmp(InstrumentCableAmpPanel::instruments, 1.0f - instruments);
        EXPECT_EQ(panel.mainCable->getX(), x == -127 ? -61 : -127) << instruments;
    }
}

// The pilot lamps after a load and after a reported change of the bypass, on either device.
TEST_F(FilmStripAmpPanels, PilotLampsFollowTheBypass)
{
    struct Case
    {
        int model, bypass;
        Idiom idiom;
        bool hiddenWhenBypassed;
    };
    const Case cases[] = {
        {48, 4, Idiom::tablet, false},
        {48, 4, Idiom::phone, false},
        {73, 0, Idiom::tablet, true},
        {73, 0, Idiom::phone, false},
    };
    for (const Case& c : cases)
    {
        ImageStore::shared().setIdiom(c.idiom);
        for (const float bypass : {1.0f, 0.0f})
        {
            load(c.model, index(Section::amp));
            setAmp(c.bypass, bypass);
            auto& panel = dynamic_cast<LampAmpPanel&>(openAmp(c.model));
            const auto check = [&](float now, const char* when)
            {
                const bool active = now == 0.0f;
                EXPECT_EQ(panel.lamp->isVisible(), active || !c.hiddenWhenBypassed) << c.model << " " << when;
                if (!c.hiddenWhenBypassed)
                {
                    EXPECT_EQ(panel.lamp->isHighlighted(), active) << c.model << " " << when;
                }
            };
            check(bypass, "loaded");
            setAmp(c.bypass, 1.0f - bypass);
            check(1.0f - bypass, "reported");
        }
    }
}

// The channel the four-channel head's MIDI companion picks, by quarters, each boundary with the lower one.
TEST(FourChannelAmpPanelMapping, TheCompanionPicksTheChannelByQuarters)
{
    for (const auto& [value, picked] : {std::pair{0.0f, 0}, {0.25f, 0}, {0.26f, 1}, {0.5f, 1}, {0.51f, 2}, {0.75f, 2},
                                        {0.76f, 3}, {1.0f, 3}})
        EXPECT_EQ(FourChannelAmpPanel::channelOfCompanion(value), picked) << value;
}

// The bridged head's combined channel value of its two switches.
TEST(HarnessAmpPanelMapping, TheTwoSwitchesMakeTheCombinedChannel)
{
    struct Case
    {
        bool channel, bridge;
        int value;
    };
    for (const Case& c : {Case{true, false, 0}, Case{false, false, 1}, Case{true, true, 2}, Case{false, true, 3}})
        EXPECT_EQ(HarnessAmpPanel::dspValueForChannel(c.channel, c.bridge), c.value) << c.channel << c.bridge;
}

// An amp not built yet: its mechanism panels stand under the cover without their parameters.
TEST_F(FilmStripAmpPanels, MechanismsOfAmpsNotBuiltShowTheirFrontWithoutParameters)
{
    // The amp section holds a small head whose only parameters are 0 to 4, all at 0.
    load(39, index(Section::amp));
    setAmp(InstrumentCableAmpPanel::instruments, 0.0f);
    // The VM is built: it opens on its fourth channel in its third mode (the defaults) and shows the
    // first once the channel is switched.
    auto& vm = dynamic_cast<FourChannelAmpPanel&>(openAmp(61));
    ASSERT_EQ(vm.channelSwitches.size(), 4u);
    EXPECT_EQ(vm.channelSwitches[3]->image(UXButton::State::normal).image,
              ImageStore::shared().imageNamed(FourChannelAmpPanel::modeButtonImages[2]).image);
    EXPECT_EQ(vm.channelSwitches[0]->image(UXButton::State::normal).image,
              ImageStore::shared().imageNamed(FourChannelAmpPanel::buttonOffImage).image);
    EXPECT_TRUE(vm.channelViews[3]->isVisible());
    EXPECT_FALSE(vm.channelViews[0]->isVisible());
    setAmp(9, 0.0f);
    EXPECT_TRUE(vm.channelViews[0]->isVisible());
    EXPECT_FALSE(vm.channelViews[3]->isVisible());
    EXPECT_TRUE(vm.backgroundViews[0]->isVisible());
    EXPECT_TRUE(vm.powerAmpViews[0]->isVisible());
    auto& redPig = dynamic_cast<HarnessAmpPanel&>(openAmp(58));
    EXPECT_FALSE(redPig.offPilotLampImage->isVisible());
    // The SJ50 is built: it opens on its lead channel (the Channel's default) and shows the clean one
    // once the channel is switched.
    auto& sj50 = dynamic_cast<ChannelViewsAmpPanel&>(openAmp(60));
    EXPECT_FALSE(sj50.cleanChannelView->isVisible());
    EXPECT_TRUE(sj50.leadChannelView->isVisible());
    setAmp(0, 0.0f);
    EXPECT_TRUE(sj50.cleanChannelView->isVisible());
    EXPECT_FALSE(sj50.leadChannelView->isVisible());
    ImageStore::shared().setIdiom(Idiom::phone);
    auto& wimbrel = dynamic_cast<LogoAmpPanel&>(openAmp(23));
    EXPECT_EQ(wimbrel.brandLogo->getBounds(), juce::Rectangle<int>(88, 190, 144, 62));
    auto& slo = dynamic_cast<LogoAmpPanel&>(openAmp(12));
    EXPECT_EQ(slo.brandLogo->getBounds().getCentreY(), 205);
}

// A knob turned by a drag moves its parameter through the core, and a change made elsewhere moves the knob.
TEST_F(FilmStripAmpPanels, AKnobDrivesItsParameterAndFollowsChangesMadeElsewhere)
{
    AmpControllerBase& tindle = openAmp(7);
    ASSERT_FALSE(tindle.knobs.empty());
    UXKnob& turned = *tindle.knobs.front();
    const int id = turned.tag();
    setAmp(id, 0.2f);
    EXPECT_FLOAT_EQ(turned.value(), 0.2f);
    const juce::Point<float> centre = turned.getLocalBounds().getCentre().toFloat();
    dragAcross(turned, turned, centre, centre.translated(0.0f, -40.0f), 200.0);
    Platform::MainQueue::main().drain();
    EXPECT_GT(ampValue(id), 0.2f);
    EXPECT_FLOAT_EQ(ampValue(id), turned.value());
}

// The lead head's voicing switch stands outside the button list, yet is set from the engine, sets its
// parameter, follows changes made elsewhere, learns when held and shows its binding's tint.
TEST_F(FilmStripAmpPanels, TheSeparateVoicingSwitchWorksLikeTheOthers)
{
    constexpr int afd = 6;
    auto& marlow = dynamic_cast<SeparateSwitchAmpPanel&>(openAmp(10));
    ASSERT_NE(marlow.afdSwitch, nullptr);
    EXPECT_EQ(std::ranges::find(marlow.buttons, marlow.afdSwitch), marlow.buttons.end());
    EXPECT_EQ(marlow.afdSwitch->value(), ampValue(afd));
    const float before = ampValue(afd);
    tap(*marlow.afdSwitch);
    EXPECT_EQ(ampValue(afd), 1.0f - before);
    setAmp(afd, before);
    EXPECT_EQ(marlow.afdSwitch->value(), before);
    marlow.onHoldTimeOut(*marlow.afdSwitch);
    ASSERT_EQ(controllers->learnStarts.size(), 1u);
    EXPECT_EQ(controllers->learnStarts.front(), std::pair(index(Section::amp), afd));
    controllers->midi.push_back({});
    controllers->midi.back().parameter = {Section::amp, ParamId(afd)};
    marlow.onMidiGuiParameterAutomated(afd);
    EXPECT_TRUE(marlow.afdSwitch->useColorHighlight());
    EXPECT_EQ(marlow.afdSwitch->colorHighlight, StompControllerBase::midiTint);
}
