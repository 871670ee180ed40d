#pragma once

// A live screen's world: a real offline core over controllers that hold the associations a test gives them
// and note what is asked of them, and the images the build draws.
#include "controllers/Controllers.h"
#include "dsp/engine/ModelFactories.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/carousel/CarouselDescriptionScreens.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

struct LiveControllers final : IdleControllers
{
    std::vector<MidiAssociation> midiAssociationsInSection(int section) override
    {
        std::vector<MidiAssociation> found;
        std::ranges::copy_if(associations, std::back_inserter(found),
                             [section](const MidiAssociation& a)
                             { return index(a.parameter.section) == section; });
        return found;
    }
    std::vector<MidiAssociation> midiAssociationsForCC(int cc) override
    {
        std::vector<MidiAssociation> found;
        std::ranges::copy_if(associations, std::back_inserter(found),
                             [cc](const MidiAssociation& a) { return a.ccNumber == cc; });
        return found;
    }
    void deleteAssociations(int section, int source) override
    {
        deleted.emplace_back(section, source);
        std::erase_if(associations,
                      [section](const MidiAssociation& a) { return index(a.parameter.section) == section; });
    }
    void linkModelParameter(ParameterRef parameter, int cc) override { linked.emplace_back(parameter, cc); }
    bool midiLearnActive() override { return learning; }
    void midiLearnStartSection(int section, int parameter) override
    {
        learnStarts.emplace_back(section, parameter);
    }

    std::vector<MidiAssociation> associations;
    std::vector<std::pair<int, int>> deleted;     // section, source
    std::vector<std::pair<int, int>> learnStarts; // section, parameter
    std::vector<std::pair<ParameterRef, int>> linked; // parameter, control
    bool learning = false;
};

class LiveTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        AppManager::Environment env = offlineEnvironment();
        auto recording = std::make_unique<LiveControllers>();
        controllers = recording.get();
        env.controllers = std::move(recording);
        env.screens = std::make_unique<CarouselDescriptionScreens>();
        start("vantorfull", std::move(env));
        ImageStore::shared().setFolder(builtImages());
        Platform::MainQueue::main().drain();
    }
    void TearDown() override
    {
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(false);
        ImageStore::shared().setIdiom(Idiom::tablet);
        ImageStore::shared().setFolder(builtImages());
        CoreTest::TearDown();
    }
    static juce::File builtImages()
    {
        return juce::File(Platform::currentAppFolders().resources).getChildFile("Images");
    }
    // The first effect the catalogue has built whose thumbnail the section names.
    int shownEffect(int section, int after = -1) const
    {
        for (int model = after + 1; model < Models::effectModelCount; ++model)
            if (model != 11 && Models::effectModelEntry(model).isBuilt() &&
                !Models::effectModelEntry(model).flags.heavyCpu &&
                !core->thumbnailNameForModel(model, Section(section)).empty())
                return model;
        return -1;
    }
    // Lets the animations and the delayed work of `ms` milliseconds run.
    static void wait(int ms)
    {
        runUntil([] { return false; }, ms / 1000.0);
    }
    // Lets the audio thread take pending models in and the main thread hear of them.
    void settle()
    {
        core->takeInPendingModels();
        Platform::MainQueue::main().drain();
    }
    MidiAssociation bound(Section section, int cc) const
    {
        return {"", {section, core->section(section).bypassId()}, cc};
    }

    LiveControllers* controllers = nullptr;
};
