/*
 * Checks the registry of amp panels with moving parts, from a class name to an opened panel with
 * its artwork. The first test turns each name into a model index, has AmpControllerBase make the
 * panel and asks isA for its C++ type. The second opens each registered class under both idioms
 * and reads which image names the shared ImageStore could not resolve. That store outlives a
 * single panel, so its idiom and record are set afresh before each one opens.
 */
#include "tests/ui/amps/AmpPanelFixture.h"
#include "ui/amps/panels/AmpBoston100.h"
#include "ui/amps/panels/AmpBritSilver.h"
#include "ui/amps/panels/AmpCalder53Brollo.h"
#include "ui/amps/panels/AmpCalder57CustomRuduri.h"
#include "ui/amps/panels/AmpHaldenKV30.h"
#include "ui/amps/panels/AmpXJOrbel.h"
#include "ui/amps/panels/AmpXJTripleAC30.h"
#include "ui/amps/panels/CableAmpPanel.h"
#include "ui/amps/panels/ChorusVibeAmpPanel.h"
#include "ui/amps/panels/IndicatorAmpPanel.h"
#include "ui/amps/panels/ThreeWaySwitchAmpPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{
template <typename Panel> bool isA(const AmpControllerBase& panel)
{
    // The pointer form of the cast gives null on a mismatch instead of throwing. A class derived
    // from Panel passes too.
    return dynamic_cast<const Panel*>(&panel) != nullptr;
}

// The amp index whose registry row names the class.
int indexOf(std::string_view className)
{
    // The names from ampXibNameForIndex lack the prefix, so KVL500 is compared as AmpKVL500. The
    // first match wins, and -1 means that no row has the name.
    for (int i = 0; i < AmpControllerBase::modelCount; ++i)
        if ("Amp" + AmpControllerBase::ampXibNameForIndex(i) == className) return i;
    return -1;
}

using MovingPartAmpPanelRegistry = AmpPanelTest;
} // namespace

TEST_F(MovingPartAmpPanelRegistry, EachRowOfTheFamilyMakesItsPanelClass)
{
    const std::pair<const char*, std::function<bool(const AmpControllerBase&)>> expected[] = {
        {"AmpXJOrbel", isA<AmpXJOrbel>},
        {"AmpCalder53Brollo", isA<AmpCalder53Brollo>},
        {"AmpCalder57CustomRuduri", isA<AmpCalder57CustomRuduri>},
        {"AmpBritSilver", isA<AmpBritSilver>},
        {"AmpHiAmp", isA<CableAmpPanel>},
        {"AmpSilverTwelve", isA<CableAmpPanel>},
        {"AmpCalder57CustomCorvaneAmp", isA<CableAmpPanel>},
        {"AmpQV1200", isA<CableAmpPanel>},
        {"AmpAmblerV4BR", isA<ThreeWaySwitchAmpPanel>},
        {"AmpAmblerSVTVR", isA<ThreeWaySwitchAmpPanel>},
        {"AmpRowanJC120", isA<ChorusVibeAmpPanel>},
        {"AmpJazzAmp120", isA<ChorusVibeAmpPanel>},
        {"AmpAmblerSVT4Pro", isA<IndicatorAmpPanel>},
        {"AmpKVL500", isA<IndicatorAmpPanel>},
        {"AmpTrellisArdenAH250", isA<IndicatorAmpPanel>},
        {"AmpHaldenKV30", isA<AmpHaldenKV30>},
        {"AmpBoston100", isA<AmpBoston100>},
        {"AmpXJTripleAC30", isA<AmpXJTripleAC30>},
    };
    // The loop below visits only this table's rows, so the count is what catches a class added to
    // the family without a row here.
    ASSERT_EQ(movingPartAmpPanelClasses().size(), std::size(expected));
    for (const auto& [className, is] : expected)
    {
        SCOPED_TRACE(className);
        const int model = indexOf(className);
        ASSERT_GE(model, 0);
        const auto panel = AmpControllerBase::ampForModel(model, *core);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(is(*panel));
        // Several rows share a class (CableAmpPanel serves four), so the type alone does not tell
        // which amp was made; the index does.
        EXPECT_EQ(panel->ampIndex(), model);
    }
}

TEST_F(MovingPartAmpPanelRegistry, EveryImageTheFamilysPanelsAskForIsDrawnOnBothDevices)
{
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
        for (const AmpPanelClass& c : movingPartAmpPanelClasses())
        {
            SCOPED_TRACE(testing::Message() << c.name << (idiom == Idiom::tablet ? " tablet" : " phone"));
            ImageStore::shared().setIdiom(idiom);
            // Cleared before the panel opens, so that a name left unresolved by the previous panel
            // is not blamed on this one.
            ImageStore::shared().clearRecord();
            const int model = indexOf(c.name);
            openAmp(model);
            // Built or not, the panel runs its own steps over what its section holds without fault.
            amp->engineValuesToControls();
            EXPECT_THAT(ImageStore::shared().unresolvedNames(), testing::IsEmpty());
        }
}
