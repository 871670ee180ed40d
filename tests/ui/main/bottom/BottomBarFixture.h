#pragma once

// The bottom bar as the main screen sets it up, over a real application core on an offline audio layer and
// the shared studio manager with the project "Song" loaded, its delegate a recorder of what reaches it.
#include "app/core/AppManager.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "platform/services/AppFolders.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/studio/manager/StudioTransportFixture.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/bottom/BottomSelectorViewController.h"

#include <memory>
#include <utility>
#include <vector>

// What the main screen hears of the bar: each section press with the button's state as it arrived.
struct BarDelegate final : BottomSelectorDelegate
{
    struct Press
    {
        int tag;
        bool selected;
        bool operator==(const Press&) const = default;
    };
    bool allow = true;
    std::vector<Press> phone, pad;
    int asked = 0, news = 0;

    void bottomSelectorSectionPressedPhone(SectionButton& b) override
    {
        phone.push_back({b.tag(), b.isSelected()});
    }
    void bottomSelectorSectionPressedPad(SectionButton& b) override
    {
        pad.push_back({b.tag(), b.isSelected()});
    }
    bool bottomSelectorCanBePressed(juce::Button&) override
    {
        ++asked;
        return allow;
    }
    void bottomSelectorNewsCirclePressed() override { ++news; }
};

class BottomBarTest : public StudioTransportTest
{
protected:
    OfflineAudioIO* layer = nullptr;
    std::unique_ptr<AppManager> core;
    BarDelegate delegate;
    std::unique_ptr<BottomSelectorViewController> bar;

    void SetUp() override
    {
        StudioTransportTest::SetUp();
        ImageStore::shared().setFolder(
            juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
        environment.set("VANTOR_EDITION", "vantorfull");
        AppManager::Environment env;
        env.makeAudioLayer = [this]
        {
            auto offline = std::make_unique<OfflineAudioIO>(48000, 256);
            layer = offline.get();
            return offline;
        };
        env.userDefaults = store.get();
        core = std::make_unique<AppManager>(std::move(env));
    }
    void TearDown() override
    {
        bar.reset();
        core.reset();
        ImageStore::shared().setIdiom(Idiom::tablet);
        StudioTransportTest::TearDown();
    }

    // The bar of the idiom, wired as the main screen wires it.
    BottomSelectorViewController& makeBar(Idiom idiom, bool acoustic = false, bool smallPhone = false)
    {
        ImageStore::shared().setIdiom(idiom);
        bar = std::make_unique<BottomSelectorViewController>(idiom, acoustic, smallPhone);
        bar->setDelegate(&delegate);
        bar->setTunerManager(&core->tunerManager());
        bar->setSettingsDelegate(core.get());
        bar->setMetronomeManager(&core->dawMetronomeManager());
        bar->setLooperManager(core->looperManager());
        bar->setBounds(0, 0, referenceBounds(idiom).getWidth(), BottomSelectorViewController::barHeight);
        bar->setVisible(true);
        return *bar;
    }

    // A tap in the middle of the component, reaching whatever a user touches there.
    static void tap(juce::Component& component)
    {
        SyntheticPointer(component).tap(component.getLocalBounds().getCentre().toFloat());
    }
};
