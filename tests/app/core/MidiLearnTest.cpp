#include "tests/app/core/MidiCoreFixture.h"

#include "platform/base/MainQueue.h"
#include "platform/base/Notifications.h"
#include "platform/services/MidiSystem.h"

#include <gtest/gtest.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <unistd.h>

namespace names = Platform::Notifications;

namespace
{
constexpr int learnedControl = 7;

// A user's learn through the core: hold a knob of the first stomp (the learn starts), move a controller,
// then play it; the core's audio blocks run as the offline layer's callback would.
struct CoreLearn : CoreControllers
{
    // Runs audio blocks and the main loop until `done`, or for two seconds (a sequencer delivers on its
    // own thread).
    bool blocksUntil(const std::function<bool()>& done)
    {
        for (int block = 0; block < 200; ++block)
        {
            playBlock();
            Platform::MainQueue::main().drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    void learnsAKnobAndTheKnobFollows(const std::function<void(int cc, int value)>& send)
    {
        load(79, 0);
        const SectionView view = core->section(Section(0));
        const ParamId knob = firstKnob(Section(0));
        ASSERT_GE(knob.value, 0);
        const float before = view.value(knob);
        Controllers& midi = core->midiManager();
        PostedNames posted{names::Midi::guiLearnSuccess, names::Engine::modelParameterChanged};

        midi.midiLearnStartSection(0, knob.value);
        ASSERT_TRUE(midi.midiLearnActive());
        send(learnedControl, before > 0.5f ? 0 : 127);
        ASSERT_TRUE(blocksUntil([&] { return !midi.midiLearnActive(); })) << "the learn heard no control";
        Platform::MainQueue::main().drain();
        EXPECT_FLOAT_EQ(view.value(knob), before) << "the learning message moved the knob";
        EXPECT_EQ(midi.midiAssociationsForCC(learnedControl),
                  (std::vector<MidiAssociation>{{view.name(knob), view[knob], learnedControl}}));
        EXPECT_EQ(posted.names,
                  (std::vector<std::string>{"midiGuiLearnSuccess", "modelParameterChangedNotification"}));

        for (const int value : {0, 127, 38})
        {
            send(learnedControl, value);
            EXPECT_TRUE(
                blocksUntil([&] { return std::fabs(view.value(knob) - float(value) / 127.0f) < 1e-6f; }))
                << value << " left the knob at " << view.value(knob);
        }
    }
};
} // namespace

TEST_F(CoreLearn, AKnobLearnedFromAMidiInputFollowsItsControl)
{
    startWithMidi();
    learnsAKnobAndTheKnobFollows([this](int cc, int value) { control(cc, value); });
}

// The same from a virtual port of this machine's sequencer, heard as any controller would be.
TEST_F(CoreLearn, AKnobLearnedFromAVirtualPortFollowsItsControl)
{
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0)
        GTEST_SKIP()
            << "no ALSA sequencer (/dev/snd/seq) here; the learn is tested through a simulated MIDI input";
    const auto port = juce::MidiOutput::createNewDevice("Vantor test controller");
    ASSERT_TRUE(port) << "the sequencer refused a virtual port";
    startWith(Platform::makeSystemMidi());
    learnsAKnobAndTheKnobFollows([&](int cc, int value)
                                 { port->sendMessageNow(juce::MidiMessage::controllerEvent(1, cc, value)); });
}
