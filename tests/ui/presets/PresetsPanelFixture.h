#pragma once

// The presets panel at the tablet popover's size over a real core in a home of its own (its user presets
// folder made by the start-up, its favourites seeded), or over one that hears a MIDI source the test plays
// into, the images the build draws, and every alert recorded with its buttons, so that a test taps them as
// the user would.
#include "app/storage/PresetsManager.h"
#include "platform/base/MainQueue.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/MidiCoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ImageStore.h"
#include "ui/presets/PresetsTableViewController.h"
#include "ui/presets/PresetsViewController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PresetsPanelTest : CoreControllers
{
    struct ShownAlert
    {
        Platform::Alert alert;
        std::function<void(size_t)> tap;
    };

    void SetUp() override
    {
        CoreControllers::SetUp();
        Platform::setAlertPresenter(
            [this](const Platform::Alert& alert, const std::function<void(size_t)>& tap) {
                alerts.push_back({alert, tap});
            });
        ImageStore::shared().setFolder(
            juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
        ImageStore::shared().clearRecord();
    }
    void TearDown() override
    {
        panel.reset();
        Platform::setAlertPresenter({});
        ImageStore::shared().setIdiom(Idiom::tablet);
        CoreControllers::TearDown();
    }

    // The core (unless the test started its own) and the panel over it.
    PresetsViewController& open(Idiom idiom = Idiom::tablet)
    {
        if (!core) start();
        core->waitForConversions();
        Platform::MainQueue::main().drain();
        ImageStore::shared().setIdiom(idiom);
        panel = std::make_unique<PresetsViewController>(idiom);
        panel->setDornBox(core->dornBoxIntegration());
        panel->setBounds(0, 0, 320, 436);
        panel->setVisible(true);
        return *panel;
    }

    PresetsTableViewController& top()
    {
        auto* screen = dynamic_cast<PresetsTableViewController*>(panel->listNavigation().topScreen());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    template <typename Screen> Screen& topAs()
    {
        auto* screen = dynamic_cast<Screen*>(&top());
        EXPECT_NE(screen, nullptr) << top().title();
        return *screen;
    }
    // A tap on the row's name, or on the right end of the row (where edit mode offers "Delete"), and the
    // slides it starts run to their end.
    void tapRow(int row, bool atRightEnd = false)
    {
        juce::ListBox& table = top().tableView();
        const juce::Rectangle<int> place = table.getRowPosition(row, true);
        const juce::Point<int> inTable(atRightEnd ? place.getRight() - 20 : place.getX() + 40,
                                       place.getCentreY());
        juce::Component* shown =
            table.getLocalBounds().contains(inTable) ? table.getComponentAt(inTable) : nullptr;
        ASSERT_NE(shown, nullptr) << "row " << row << " of " << top().title() << " is not shown";
        const juce::Point<float> at = shown->getLocalPoint(&table, inTable).toFloat();
        shown->mouseDown(pointerAt(*shown, at, 0.0, at));
        shown->mouseUp(pointerAt(*shown, at, 60.0, at));
        settle();
    }
    void tapRow(const std::string& name)
    {
        const auto& rows = top().rows();
        const auto found = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(found, rows.end()) << name << " is not listed in " << top().title();
        tapRow(int(found - rows.begin()));
    }
    static void click(juce::Button& button)
    {
        button.triggerClick();
        runUntil([] { return false; }, 0.02);
    }
    void back()
    {
        click(top().backButton());
        settle();
    }
    // Types the name into the panel that asks and taps Save.
    void answer(const std::string& name)
    {
        NamePanel* asking = top().namePanel();
        ASSERT_NE(asking, nullptr) << "no name is asked on " << top().title();
        asking->type(name);
        asking->save();
        Platform::MainQueue::main().drain();
    }
    void settle()
    {
        runUntil([this] { return !panel->listNavigation().isAnimating(); }, 3.0);
        runUntil([] { return false; }, 0.02);
    }
    std::string lastAlertTitle() const { return alerts.empty() ? std::string() : alerts.back().alert.title; }
    static std::filesystem::path userFolder() { return PresetsManager::userPresetsDirectory(); }
    // The names in a folder, sorted.
    static std::vector<std::string> namesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<PresetsViewController> panel;
    std::vector<ShownAlert> alerts;
};
