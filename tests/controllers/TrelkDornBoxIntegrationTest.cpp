/*
 * Checks the link to the interface in both directions: control changes it receives, and the
 * program, bank and light messages sent back to it. Messages in are handed over as from the audio
 * thread, under a guard that counts allocations and locks, and their effects are looked for after
 * the main queue is drained. Messages out land in a fixed buffer that a test empties as it reads.
 * connect() decides whether the interface counts as present, and much of what is checked depends
 * on that.
 */
#include "controllers/TrelkDornBoxIntegration.h"

#include "controllers/MidiManager.h"
#include "controllers/MidiOutput.h"
#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"
#include "platform/services/UserDefaults.h"
#include "tests/controllers/FakeMidi.h"
#include "tests/controllers/RigStandIn.h"
#include "tests/dsp/engine/RealTimeGuard.h"
#include "tests/platform/PostedNames.h"
#include "tools/tuners/TunerManager.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Keeps what is sent in fixed room.
struct SentMidi final : MidiOutput
{
    void send(const uint8_t* bytes, int size) override
    {
        // A full buffer drops the message silently, so a test has to call taken() before more than
        // 16 have been sent.
        if (count == room.size()) return;
        // The slot may hold bytes of an earlier message. One message has room for three bytes, and
        // size is not checked against that.
        room[count] = {};
        std::copy(bytes, bytes + size, room[count].begin());
        sizes[count++] = size;
    }
    std::vector<Bytes> taken()
    {
        std::vector<Bytes> out;
        for (size_t i = 0; i < count; ++i)
            out.emplace_back(room[i].begin(), room[i].begin() + sizes[i]);
        // Reading also empties the buffer, so an expectation sees just what was sent since the
        // previous call.
        count = 0;
        return out;
    }
    std::array<std::array<uint8_t, 3>, 16> room{};
    std::array<int, 16> sizes{};
    size_t count = 0;
};

// The members are built in the order they are declared, each after those it is given: midi and
// store come before the binding and the manager, and box comes last.
struct Interface : ::testing::Test
{
    Interface()
    {
        manager.setSectionSource(&rig);
        box.setMidiManager(&manager);
        box.setTunerManager(&tuner);
        box.setSectionSource(&rig);
        box.setOutput(&sent);
        // Work left on the shared queue by another test is run before this one begins.
        Platform::MainQueue::main().drain();
    }
    ~Interface() override
    {
        // The overload with an error code does not throw when the file system reports a failure; a
        // throw from a destructor would end the program.
        std::error_code error;
        std::filesystem::remove(store.file(), error);
    }
    // The process id and the test's name keep runs side by side from sharing a settings file. It
    // is static because it is called while the members are still being initialised.
    static std::string scratchStore()
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return (std::filesystem::temp_directory_path() /
                ("vantor-dornbox-" + std::to_string(::getpid()) + "-" + test + ".xml"))
            .string();
    }
    void connect(bool on)
    {
        // Replaces the whole set of endpoints and has the manager look again, so connect(false)
        // unplugs what an earlier call plugged in.
        midi.endpoints.clear();
        if (on) midi.endpoints[1] = {.endpointName = "DornBox Control"};
        manager.midiSetupChanged();
    }
    FakeMidi midi;
    // The settings are written: the store is the test's own.
    Platform::UserDefaults store{scratchStore()};
    MidiBinding binding{200, &midi};
    MidiManager manager{binding, store};
    RigStandIn rig;
    QN::ZRB::TK::TunerUnit unit;
    QN::ZRB::TK::TunerManager tuner{unit};
    SentMidi sent;
    TrelkDornBoxIntegration box{store};
};
} // namespace

TEST_F(Interface, ScalesItsExternalInputsAsTheyAreSetUp)
{
    using Input = TrelkDornBoxIntegration::ExternalInput;
    box.setExternalInput(0, {Input::pedal, 20, 60});
    box.setExternalInput(1, {Input::latchingSwitch});
    struct Case
    {
        int cc;
        float value, scaled;
    };
    // Controls 12 and 64 both belong to input 0, and 13 and 65 to input 1. The pedal's range of 20
    // to 60 turns 0.5 into 0.2 + 0.5 * 0.4 = 0.4. The latching rows depend on their order: 0.6
    // switches on, 0.9 is no new rise, 0.2 rearms, 0.5 switches off and 0.4 changes nothing.
    const Case cases[] = {
        {12, 0.0f, 0.2f}, {64, 1.0f, 0.6f}, {12, 0.5f, 0.4f}, // the pedal's output range
        {13, 0.6f, 1.0f}, {65, 0.9f, 1.0f}, {13, 0.2f, 1.0f}, // latching: toggles on each rise
        {65, 0.5f, 0.0f}, {13, 0.4f, 0.0f},                   // through one half
        {20, 0.3f, 0.3f},                                      // not an external input
    };
    std::array<float, std::size(cases)> scaled{};
    {
        // The results go into a fixed array and are compared after the guard's scope, so that
        // nothing the comparisons allocate is counted against the scaling.
        RealTimeGuard guard;
        for (size_t i = 0; i < scaled.size(); ++i)
            scaled[i] = box.getScaledExternalSwitchValue(cases[i].value, cases[i].cc);
        EXPECT_EQ(guard.allocations(), 0);
    }
    for (size_t i = 0; i < scaled.size(); ++i)
        EXPECT_FLOAT_EQ(scaled[i], cases[i].scaled) << cases[i].cc << " " << cases[i].value;
    box.setExternalInput(1, {Input::momentarySwitch});
    EXPECT_FLOAT_EQ(box.getScaledExternalSwitchValue(0.3f, 13), 0.3f);
}

TEST_F(Interface, TalksOnlyWhileConnected)
{
    // Sections 0 and 2 get a bypass on controls 20 and 22, while 21 and 23 stay unbound, so the
    // light messages below show an effect that is on, one that is bypassed and two without a
    // parameter.
    manager.linkModelParameter({Section(0), ParamId(5)}, 20);
    manager.linkModelParameter({Section(2), ParamId(5)}, 22);
    rig.set({Section(2), ParamId(5)}, 1.0f); // stomp 2 bypassed
    box.sendProgramChange(5);
    box.updateStompModeLeds();
    EXPECT_TRUE(sent.taken().empty());
    connect(true);
    EXPECT_TRUE(box.isConnected());
    box.sendProgramChange(5);
    box.sendBankIndex();
    // A program change is two bytes, 0xC0 and the number; the bank goes out as control 80.
    // Connecting by itself sent nothing, or it would be in this list.
    EXPECT_EQ(sent.taken(), (std::vector<Bytes>{{0xC0, 5}, {0xB0, 80, 0}}));
    // A new connection repeats the last program and the bank and then the lights. Control 20 gets
    // 127 because the bypass in section 0 is at 0, and 22 gets 0 because its effect is bypassed.
    box.midiConnectionChanged();
    EXPECT_EQ(sent.taken(), (std::vector<Bytes>{{0xC0, 5},
                                               {0xB0, 80, 0},
                                               {0xB0, 20, 127},
                                               {0xB0, 21, 0},
                                               {0xB0, 22, 0},
                                               {0xB0, 23, 0},
                                               {0xB0, 26, 0}}));
    box.updateStompModeLedFromParameter({Section(0), ParamId(5)});
    EXPECT_EQ(sent.taken(), (std::vector<Bytes>{{0xB0, 20, 127}}));
}

TEST_F(Interface, ItsBankAndTunerControlsActOnTheMainThread)
{
    box.midiCCReceived(32, 127);
    Platform::MainQueue::main().drain();
    EXPECT_FALSE(tuner.isActive()) << "not connected";
    connect(true);
    {
        // These calls stand for the audio thread, where neither an allocation nor a lock is
        // allowed; the work is left for the main queue.
        RealTimeGuard guard;
        box.midiCCReceived(24, 127);
        box.midiCCReceived(24, 127);
        box.midiCCReceived(25, 127);
        box.midiCCReceived(32, 127);
        box.midiCCReceived(32, 0); // a release does nothing
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    EXPECT_FALSE(tuner.isActive());
    Platform::MainQueue::main().drain();
    // Two steps up and one down end at bank 1, and the interface is told of each step: 1, 2, 1.
    // The tuner is on because the press toggled it once; a release that counted too would have
    // switched it off again.
    EXPECT_EQ(box.bankIndex(), 1);
    EXPECT_TRUE(tuner.isActive());
    EXPECT_EQ(sent.taken(), (std::vector<Bytes>{{0xB0, 80, 1}, {0xB0, 80, 2}, {0xB0, 80, 1}}));
}

// The bank switches are announced on the main thread for the favourites strip, which answers with the
// first slot of the page it shows: the interface stores it and shows it.
TEST_F(Interface, ItsBankSwitchesAreAnnouncedAndTheBankShownIsSetFromTheScreens)
{
    namespace names = Platform::Notifications::DornBox;
    connect(true);
    PostedNames posted({names::bankUpTriggered, names::bankDownTriggered});
    box.midiCCReceived(24, 127);
    box.midiCCReceived(25, 127);
    EXPECT_TRUE(posted.names.empty()) << "announced before the main thread's turn";
    Platform::MainQueue::main().drain();
    EXPECT_EQ(posted.names, (std::vector<std::string>{"TrelkDornBoxBankUpTriggeredNotification",
                                                      "TrelkDornBoxBankDownTriggeredNotification"}));
    // Throws away what the two bank switches sent, so that the last check sees the message of
    // setBankIndex() alone.
    sent.taken();
    box.setBankIndex(124);
    EXPECT_EQ(box.bankIndex(), 124);
    EXPECT_EQ(sent.taken(), (std::vector<Bytes>{{0xB0, 80, 124}}));
}

// Shows that a change in the settings model takes effect in the scaling at once. For the type,
// false means a switch; for the mode, false means latching and true momentary. The percentages 20
// and 60 turn 0.5 into 0.4.
TEST_F(Interface, ItsSettingsModelSetsUpTheExternalInputs)
{
    TrelkDornBoxSettingsModel& settings = box.settingsModel();
    settings.setMinOutputValue(0, 20);
    settings.setMaxOutputValue(0, 60);
    EXPECT_FLOAT_EQ(box.getScaledExternalSwitchValue(0.5f, 12), 0.4f);
    settings.setType(1, false); // a latching switch
    EXPECT_FLOAT_EQ(box.getScaledExternalSwitchValue(0.7f, 13), 1.0f);
    EXPECT_FLOAT_EQ(box.getScaledExternalSwitchValue(0.0f, 13), 1.0f);
    settings.setMode(1, true); // momentary
    EXPECT_FLOAT_EQ(box.getScaledExternalSwitchValue(0.3f, 65), 0.3f);
}

namespace
{
// The external-input values posted, as (switch index, value).
struct PostedValues
{
    PostedValues()
    {
        namespace names = Platform::Notifications::DornBox;
        // The fallbacks of -1 lie outside the real indices and values, so a notification that
        // lacks a field shows in the comparison.
        observers.observe(names::extPedalValueChanged, [this](const Platform::Notification& n)
                          { seen.emplace_back(n.userInfo.get(names::switchIndex, -1), n.userInfo.get(names::value, -1.0)); });
    }
    std::vector<std::pair<int64_t, double>> seen;
    // Declared after seen and so destroyed before it, which keeps the callback from writing to a
    // vector that is gone.
    Platform::ScopedObservers observers;
};
} // namespace

TEST_F(Interface, PostsEachExternalValueOnTheMainQueueCalibrated)
{
    PostedValues posted;
    box.midiCCReceived(12, 127);
    Platform::MainQueue::main().drain();
    EXPECT_TRUE(posted.seen.empty()) << "not connected";
    connect(true);
    {
        RealTimeGuard guard;
        box.midiCCReceived(12, 127);
        box.midiCCReceived(65, 0);
        box.midiCCReceived(20, 127); // a footswitch: not an external input
        EXPECT_EQ(guard.allocations(), 0);
        EXPECT_EQ(guard.mutexLocks(), 0);
    }
    EXPECT_TRUE(posted.seen.empty()) << "never from the audio thread";
    Platform::MainQueue::main().drain();
    // 127 becomes 1.0 and 0 becomes 0.0, with the input's index in place of the control number: 12
    // is input 0 and 65 is input 1.
    EXPECT_EQ(posted.seen, (std::vector<std::pair<int64_t, double>>{{0, 1.0}, {1, 0.0}}));
}

TEST_F(Interface, ACalibrationRecordsThePedalsEndsAndTheScalingSpreadsThemOverTheRange)
{
    connect(true);
    box.startCalibration(14); // not an external input
    EXPECT_EQ(box.calibratingInput(), -1);
    box.startCalibration(13);
    EXPECT_EQ(box.calibratingInput(), 1);
    // Recording takes the value received last, so the pedal's message has to come before the call
    // that records it.
    box.midiCCReceived(13, 27);
    box.recordCalibrationMinimum();
    box.midiCCReceived(13, 107);
    box.recordCalibrationMaximum();
    box.stopCalibration();
    // Were this 0 recorded as the minimum, the 67 below would give 67 / 107, about 0.63, instead
    // of (67 - 27) / (107 - 27) = 0.5.
    box.midiCCReceived(13, 0);
    box.recordCalibrationMinimum(); // no calibration runs: nothing recorded
    EXPECT_EQ(box.calibratingInput(), -1);
    // Values posted during the calibration are delivered before the observer exists, which leaves
    // one value to be seen below.
    Platform::MainQueue::main().drain();

    PostedValues posted;
    box.midiCCReceived(65, 67); // half way between the ends
    Platform::MainQueue::main().drain();
    ASSERT_EQ(posted.seen.size(), 1u);
    EXPECT_NEAR(posted.seen[0].second, 0.5, 1e-6);
    struct Case
    {
        float raw, scaled;
    };
    box.settingsModel().setMinOutputValue(1, 10);
    box.settingsModel().setMaxOutputValue(1, 90);
    // Calibration comes first and the output range of 10 to 90 after it: 67 gives 0.1 + 0.5 * 0.8
    // = 0.5. Raw values beyond the recorded ends are held at them, so 0 gives 0.1 and 1 gives 0.9.
    for (const Case c : {Case{67.0f / 127.0f, 0.5f}, Case{0.0f, 0.1f}, Case{1.0f, 0.9f}})
        EXPECT_NEAR(box.getScaledExternalSwitchValue(c.raw, 13), c.scaled, 1e-6) << c.raw;
    EXPECT_FLOAT_EQ(box.getScaledExternalSwitchValue(0.5f, 12), 0.5f) << "input 1 is not calibrated";
}
