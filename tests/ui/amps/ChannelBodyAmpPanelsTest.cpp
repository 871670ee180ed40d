#include "tests/ui/amps/AmpPanelFixture.h"
#include "ui/amps/panels/AmpBritValvePre.h"
#include "ui/amps/panels/AmpCorwinV3M.h"
#include "ui/amps/panels/AmpEndelFerrow.h"
#include "ui/amps/panels/AmpEndelPowerball.h"
#include "ui/amps/panels/AmpHaldenLorvik.h"
#include "ui/amps/panels/AmpHaldenTripleXenode.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <typeinfo>

namespace
{
// Every amp of the family by its class, and a question that tells the class made.
struct FamilyAmp
{
    int model;
    const char* className;
    bool (*isRightClass)(const AmpControllerBase&);
    int bypass;
};
template <typename Panel> bool is(const AmpControllerBase& panel)
{
    return typeid(panel) == typeid(Panel);
}
const FamilyAmp familyAmps[] = {
    {24, "AmpEndelPowerball", &is<AmpEndelPowerball>, 11},
    {25, "AmpEndelFerrow", &is<AmpEndelFerrow>, 11},
    {30, "AmpHaldenDualXenode", &is<AmpHaldenDualXenode>, 25},
    {31, "AmpHaldenTripleXenode", &is<AmpHaldenTripleXenode>, 25},
    {33, "AmpHaldenLorvikIII", &is<AmpHaldenLorvik>, 23},
    {34, "AmpHaldenLorvikIV", &is<AmpHaldenLorvik>, 35},
    {50, "AmpCorwinV3M", &is<AmpCorwinV3M>, 30},
    {59, "AmpBritValvePre", &is<AmpBritValvePre>, 0},
};

using ChannelBodyAmpPanels = AmpPanelTest;
} // namespace

TEST_F(ChannelBodyAmpPanels, TheRegistryMakesEachAmpsOwnClassWithItsCover)
{
    ASSERT_EQ(channelBodyAmpPanelClasses().size(), std::size(familyAmps));
    for (const FamilyAmp& a : familyAmps)
    {
        EXPECT_EQ("Amp" + AmpControllerBase::ampXibNameForIndex(a.model), a.className);
        AmpControllerBase& panel = openAmp(a.model);
        EXPECT_TRUE(a.isRightClass(panel)) << a.className;
        EXPECT_EQ(panel.ampIndex(), a.model);
        // An amp not built yet shows its front under the cover, which takes the touches. The first knob
        // shown is tried (a channel's knobs show while it is selected).
        const auto shown = std::find_if(panel.knobs.begin(), panel.knobs.end(),
                                        [](const auto& knob) { return knob && knob->isVisible(); });
        ASSERT_NE(shown, panel.knobs.end()) << a.className;
        UXKnob& first = **shown;
        const auto centre = panel.getLocalPoint(&first, first.getLocalBounds().getCentre());
        EXPECT_EQ(panel.getComponentAt(centre) == &first, Models::ampModelEntry(a.model).isBuilt()) << a.className;
    }
}

TEST_F(ChannelBodyAmpPanels, EachPanelsOnOffSwitchIsItsOwnBypassWhateverAmpTheSectionHolds)
{
    // The Xenode's bypass id is a control of the Corwin's and the Endels'.
    for (const int loaded : {30, 59})
        for (const FamilyAmp& a : familyAmps)
        {
            if (!Models::ampModelEntry(a.model).isBuilt()) load(loaded, index(Section::amp));
            AmpControllerBase& panel = openAmp(a.model);
            ASSERT_NE(panel.onOffSwitch, nullptr) << a.className;
            EXPECT_EQ(panel.onOffSwitch->tag(), a.bypass) << a.className << " beside " << loaded;
            for (const UXButton* control : panel.switches)
                EXPECT_TRUE(!control || control->tag() != a.bypass) << a.className;
        }
}

TEST_F(ChannelBodyAmpPanels, EveryPictureThePanelsNameIsDrawn)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
        for (const FamilyAmp& a : familyAmps)
        {
            ImageStore::shared().setIdiom(idiom);
            AmpControllerBase& panel = openAmp(a.model);
            // Every channel, both valve types, lit and unlit, and the back where there is one.
            for (const int channel : {0, 1, 2})
                if (auto* xenode = dynamic_cast<AmpHaldenDualXenode*>(&panel))
                {
                    for (const float pentode : {0.0f, 1.0f})
                        for (const float bypass : {0.0f, 1.0f})
                        {
                            setAmp(xenode->pentodeParam(), pentode);
                            setAmp(xenode->bypassParam(), bypass);
                            setAmp(xenode->channelParam(), float(channel));
                            xenode->backPressed(*xenode->backButton);
                        }
                }
            if (auto* lorvik = dynamic_cast<AmpHaldenLorvik*>(&panel)) lorvik->backPressed(*lorvik->backButton);
            if (auto* corwin = dynamic_cast<AmpCorwinV3M*>(&panel)) corwin->onBackSwitch(*corwin->backSwitch);
        }
    // The amps' faces and the shared rows' knob films are the film-strip amp panels' pictures, drawn and
    // checked with them.
    std::set<std::string> missing = ImageStore::shared().unresolvedNames();
    std::erase_if(missing, [](const std::string& name) {
        return name.ends_with("_Panel") || std::ranges::any_of(filmStripAmpRows(), [&name](const FilmStripAmpRow& r) {
                   return (r.plain.sample && name == r.plain.sample) || (r.plain.film && name == r.plain.film);
               });
    });
    EXPECT_TRUE(missing.empty()) << *missing.begin() << " and " << missing.size() - 1 << " more";
}
