#pragma once

// A fresh application core per test: its own folders and user-defaults store, an offline audio layer and
// the edition chosen through VANTOR_EDITION.
#include "app/core/AppManager.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/services/UserDefaults.h"
#include "tests/platform/PostedNames.h"
#include "tests/platform/TestFolder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class CoreTest : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
    }
    void TearDown() override
    {
        core.reset();
        TestFolder::TearDown();
    }

    // The environment of a core on an offline layer at 48 kHz in blocks of 256.
    AppManager::Environment offlineEnvironment()
    {
        AppManager::Environment env;
        env.makeAudioLayer = [] { return std::make_unique<OfflineAudioIO>(48000, 256); };
        env.userDefaults = store.get();
        return env;
    }
    AppManager& start(const char* edition = "vantorfull") { return start(edition, offlineEnvironment()); }
    AppManager& start(const char* edition, AppManager::Environment env)
    {
        environment.set("VANTOR_EDITION", edition);
        core = std::make_unique<AppManager>(std::move(env));
        return *core;
    }
    // Plays one block of silence: the audio thread's turn, which takes pending models in. Its buffers
    // are the fixture's, so the block allocates nothing of its own.
    void playBlock()
    {
        std::fill(silence.begin(), silence.end(), 0.0f);
        float* inputs[1] = {silence.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        core->dspBridge().process(inputs, outputs, 1, 2, 256, nullptr);
    }
    // Selects a model and lets the audio thread take it in and the main thread hear of it.
    void load(int model, int section)
    {
        core->selectModel(model, Section(section), false);
        core->takeInPendingModels();
        Platform::MainQueue::main().drain();
    }

    std::unique_ptr<Platform::UserDefaults> store;
    std::unique_ptr<AppManager> core;
    std::vector<float> silence = std::vector<float>(256), outLeft = std::vector<float>(256),
                       outRight = std::vector<float>(256);
};
