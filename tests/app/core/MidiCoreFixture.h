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
        AppManager::Environment env = offlineEnvironment();
        auto real = std::make_unique<AccessoryControllers>(*store, std::move(fake));
        controllers = real.get();
        env.controllers = std::move(real);
        AppManager& app = start("vantorfull", std::move(env));
        app.waitForConversions();
        Platform::MainQueue::main().drain();
        return app;
    }
    // A control change on channel 1, heard by the next audio block.
    void control(int cc, int value) { midi->play(pedalboard, {0xB0, uint8_t(cc), uint8_t(value)}); }

    FakeMidi* midi = nullptr;
    AccessoryControllers* controllers = nullptr;
};
