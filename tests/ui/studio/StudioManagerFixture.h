#pragma once

// A fresh studio manager per test: the shared one, over a Documents folder and a user-defaults store of
// the test's own, with a save timer on a run loop whose clock the test moves by hand.
#include "daw/Engine.h"
#include "platform/base/RunLoop.h"
#include "platform/services/AppFolders.h"
#include "platform/services/UserDefaults.h"
#include "tests/platform/TestFolder.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioManager.h"

#include <juce_events/juce_events.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class StudioManagerTest : public TestFolder
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    Platform::RunLoop::Clock::time_point now{};
    Platform::RunLoop loop{[this] { return now; }};
    std::unique_ptr<Platform::UserDefaults> store;
    StudioManager* manager = nullptr;

    void SetUp() override
    {
        TestFolder::SetUp();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
        std::filesystem::create_directories(documents());
        // The engine as the application core brings it up.
        QN::DAW::Engine::getInstance()->setup();
        restart();
    }
    void TearDown() override
    {
        StudioManager::destroyShared();
        QN::DAW::Engine::deleteInstance();
        TestFolder::TearDown();
    }

    // What each manager of the test is made with.
    virtual StudioConnections connections()
    {
        return {.projectInitializer = std::make_shared<VNStudioProjectInitializer>()};
    }
    // A new shared manager, as at the next start of the program.
    StudioManager& restart()
    {
        manager = &StudioManager::create(*store, loop, connections());
        return *manager;
    }

    std::filesystem::path documents() const { return Platform::currentAppFolders().documents; }

    // Every path below the folder, relative to it, sorted.
    static std::vector<std::string> listing(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }
};
