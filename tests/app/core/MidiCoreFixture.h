#pragma once

#include "controllers/AccessoryControllers.h"
#include "platform/base/MainQueue.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/controllers/FakeMidi.h"

#include <memory>

inline constexpr Platform::MIDIEndpointRef pedalboard = 3;

// A core whose real controllers hear one MIDI source the test plays into.
struct CoreControllers : CoreTest
{
    AppManager& startWithMidi()
    {
        auto fake = std::make_unique<FakeMidi>();
        fake->endpoints[pedalboard] = {.endpointName = "Pedalboard"};
        midi = fake.get();
        return startWith(std::move(fake));
    }
    // The same over another MIDI system (the machine's own).
    AppManager& startWith(std::unique_ptr<Platform::MidiSystem> system)
    {
        AppManager::Environment env = offlineEnvironment();
        auto real = std::make_unique<AccessoryControllers>(*store, std::move(system));
        controllers = real.get();
        env.controllers = std::move(real);
        AppManager& app = start("vantorfull", std::move(env));
        app.waitForConversions();
        Platform::MainQueue::main().drain();
        return app;
    }
    // The first knob of the section's model (a continuous parameter shown as a position); none without one.
    ParamId firstKnob(Section section) const
    {
        const SectionView view = core->section(section);
        for (const ParamId id : view.parameterIds())
            if (id != view.bypassId() && !view.isSwitch(id) && !view.isPassthrough(id)) return id;
        return SectionView::none;
    }
    // A control change on channel 1, heard by the next audio block.
    void control(int cc, int value) { midi->play(pedalboard, {0xB0, uint8_t(cc), uint8_t(value)}); }

    FakeMidi* midi = nullptr;
    AccessoryControllers* controllers = nullptr;
};
