/*
 * Builds the studio in layers for each test and takes it down again in nearly the reverse order,
 * because the upper layers hold plain pointers into the lower ones. A test calls open() for the
 * idiom it needs, works the returned screen through click() or its handlers, and reads the result
 * from the screen, the studio manager or the alerts. Asynchronous results need runFor() or
 * runUntil(), which run the message loop.
 */
#pragma once

// The studio's main screen per test over a real offline core, its studio manager made with the window's
// connections and its last project (or a new one) loaded, shown in a screen frame of its idiom. The alerts
// the screen presents are recorded with their taps.
#include "app/core/StudioSettingsAdapter.h"
#include "daw/Engine.h"
#include "daw/export/VNStudioExportManager.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "dsp/engine/DspBridgeExportWrapper.h"
#include "dsp/engine/DspBridgeProcessWrapper.h"
#include "platform/base/RunLoop.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/ModalOptimizingPanel.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioViewController.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct StudioScreenTest : CoreTest
{
    struct ShownAlert
    {
        Platform::Alert alert;
        // Answers the alert with the index of one of its buttons, as if that button had been
        // tapped.
        std::function<void(size_t)> tap;
    };
    std::vector<ShownAlert> alerts;
    std::unique_ptr<StudioSettingsAdapter> settings;
    std::shared_ptr<VNStudioExportManager> exports;
    // Not owned: it points at the shared manager and is stale once destroyShared() has run.
    StudioManager* studio = nullptr;
    juce::Component frame;
    std::unique_ptr<StudioViewController> screen;

    void SetUp() override
    {
        CoreTest::SetUp();
        // The presenter captures this fixture, so TearDown has to replace it before the fixture
        // goes.
        Platform::setAlertPresenter([this](const Platform::Alert& alert, const std::function<void(size_t)>& tap) {
            alerts.push_back({alert, tap});
        });
        QN::DAW::Engine::getInstance()->setup();
        start("vantorfull");
        settings = std::make_unique<StudioSettingsAdapter>(*core);
        exports = std::make_shared<VNStudioExportManager>(*QN::DAW::Engine::getInstance());
        // The settings are passed as a plain pointer for two roles, so they must outlive the
        // manager.
        studio = &StudioManager::create(*store, Platform::RunLoop::main(),
                                        {.nodesFactory = std::make_shared<VNStudioCustomNodesFactory>(),
                                         .projectInitializer = std::make_shared<VNStudioProjectInitializer>(),
                                         .exportManager = exports,
                                         .viewsFactory = std::make_shared<VNStudioViewsFactory>(),
                                         .settings = settings.get(),
                                         .channelMapping = settings.get(),
                                         .looper = core->looperManager(),
                                         .demoPlayer = &core->demoPlayerManager(),
                                         .metronome = &core->dawMetronomeManager(),
                                         .processWrapper = core->getProcessWrapper()});
        // The manager needs the exporter to be made and the exporter needs the manager, so this
        // half is joined afterwards, before a project is loaded.
        exports->setStudio(studio);
        exports->setEngineSource(core->getExportWrapper());
        studio->loadLastProjectOrCreateNew();
        ImageStore::shared().setFolder(
            juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
    }
    void TearDown() override
    {
        // The animator belongs to the desktop and outlives the screen. Animations are dropped
        // where they stand, without moving components to their targets.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(false);
        ModalOptimizingPanel::close();
        frame.removeAllChildren();
        screen.reset();
        StudioManager::destroyShared();
        exports.reset();
        settings.reset();
        Platform::setAlertPresenter({});
        core.reset();
        QN::DAW::Engine::deleteInstance();
        // The image store is shared between tests, and open() may have left it on the phone.
        ImageStore::shared().setIdiom(Idiom::tablet);
        CoreTest::TearDown();
    }

    StudioViewController& open(Idiom idiom)
    {
        ImageStore::shared().setIdiom(idiom);
        // On a second call the new screen is built before the old one is destroyed; the old one
        // then leaves the frame in its destructor.
        screen = std::make_unique<StudioViewController>(*core, idiom);
        frame.setBounds(referenceBounds(idiom));
        frame.setVisible(true);
        frame.addAndMakeVisible(*screen);
        return *screen;
    }

    // A click as a user makes it, delivered by the message loop.
    static void click(juce::Button& button)
    {
        // triggerClick() only queues the click, so the loop must run before its effect can be
        // read.
        button.triggerClick();
        runFor(0.02);
    }
    static void runFor(double seconds)
    {
        // The condition is never met, so the loop runs for the whole time.
        runUntil([] { return false; }, seconds);
    }
    // The project as it is written to its file.
    std::string savedProject()
    {
        studio->saveProject();
        const std::string folder = studio->getProjectWorkingDirectory(studio->indexOfProjectNamed(name()));
        std::ifstream file(folder + "/" + name() + StudioManager::projectExtension);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::string name() const { return studio->state().projectName; }
    // `seconds` of a stereo 440 Hz tone at half scale, as a WAV file at the rate given.
    static std::string writeTone(const std::string& path, double rate, double seconds = 1.0)
    {
        juce::AudioBuffer<float> tone(2, int(seconds * rate));
        for (int i = 0; i < tone.getNumSamples(); ++i)
            for (int channel = 0; channel < 2; ++channel)
                tone.setSample(channel, i,
                               0.5f * float(std::sin(2.0 * juce::MathConstants<double>::pi * 440.0 * i / rate)));
        juce::WavAudioFormat wav;
        auto stream = juce::File(path).createOutputStream();
        // The writer takes over the stream and closes the file when it is destroyed, as the
        // function returns.
        std::unique_ptr<juce::AudioFormatWriter> writer(wav.createWriterFor(stream.release(), rate, 2, 16, {}, 0));
        writer->writeFromAudioSampleBuffer(tone, 0, tone.getNumSamples());
        return path;
    }
};
