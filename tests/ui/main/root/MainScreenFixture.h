#pragma once

// A main screen per test over a core of its own (its folders, store and edition), the multitrack engine
// brought up as the window's core brings it up, started past its launch images unless asked, and the
// alerts it presents recorded.
#include "daw/Engine.h"
#include "platform/services/AlertPresenter.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/kit/QNTooltips.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/bottom/BottomSelectorViewController.h"
#include "ui/main/root/MainViewController.h"
#include "ui/main/root/TopSelectorViewController.h"

#include <memory>
#include <string>
#include <vector>

struct MainScreenTest : CoreTest
{
    std::unique_ptr<MainViewController> main;
    std::vector<Platform::Alert> alerts;

    void SetUp() override
    {
        CoreTest::SetUp();
        Platform::setAlertPresenter(
            [this](const Platform::Alert& alert, const std::function<void(size_t)>&) { alerts.push_back(alert); });
    }
    void TearDown() override
    {
        main.reset();
        Platform::setAlertPresenter({});
        core.reset();
        QN::DAW::Engine::deleteInstance();
        CoreTest::TearDown();
    }

    MainViewController& open(DeviceClass device, const char* edition = "vantorfull", bool launch = false)
    {
        return open(device, edition, offlineEnvironment(), launch);
    }
    MainViewController& open(DeviceClass device, const char* edition, AppManager::Environment env, bool launch)
    {
        QN::DAW::Engine::getInstance()->setup();
        auto holder = std::make_shared<AppManager::Environment>(std::move(env));
        main = std::make_unique<MainViewController>(
            [this, edition, holder]() -> AppManager& { return start(edition, std::move(*holder)); }, device,
            launch);
        return *main;
    }

    BottomSelectorViewController& bar() { return main->bottomSelector(); }
    TopSelectorViewController& top() { return *main->topSelector(); }

    // A click as a user makes it, delivered by the message loop.
    static void click(juce::Button& button)
    {
        button.triggerClick();
        runFor(0.02);
    }
    static void runFor(double seconds)
    {
        runUntil([] { return false; }, seconds);
    }
    // Runs until no view of the screen moves any more.
    void settle()
    {
        runFor(0.02);
        runUntil([this] { return !anyAnimating(*main); }, 3.0);
        runFor(0.03);
    }
    static bool anyAnimating(juce::Component& view)
    {
        if (isAnimating(view)) return true;
        for (auto* child : view.getChildren())
            if (anyAnimating(*child)) return true;
        return false;
    }
    static bool inScreen(const juce::Component& view, const juce::Component& screen)
    {
        return view.getParentComponent() != nullptr && screen.isParentOf(&view);
    }
};
