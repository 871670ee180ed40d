#include "ui/tools/looper/LooperViewController.h"

#include "controllers/Controllers.h"
#include "platform/base/MainQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/tools/tuners/Click.h"
#include "tools/looper/LoopState.h"
#include "tools/looper/LooperManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/LooperViewControllerDelegate.h"

#include <gmock/gmock.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

namespace TK = QN::ZRB::TK;
namespace names = Platform::Notifications;

namespace
{
// MIDI with the controls learned for some commands, recording the learns asked for.
struct LearningControllers final : IdleControllers
{
    std::map<std::pair<int, int>, int> learned;
    std::vector<int> learnsStarted;

    void midiSettingLearnStart(int command) override { learnsStarted.push_back(command); }
    int midiSettingGetCC(int command, int source) override
    {
        const auto found = learned.find({command, source});
        return found == learned.end() ? -1 : found->second;
    }
};

struct Studio final : LooperViewControllerDelegate
{
    bool busy = false;
    bool looperIsDisabled() override { return busy; }
};

// The alerts the screen presents, answered by the test.
struct Alerts
{
    std::vector<Platform::Alert> shown;
    std::function<void(size_t)> tap;

    Alerts()
    {
        Platform::setAlertPresenter([this](const Platform::Alert& alert, const std::function<void(size_t)>& tapped) {
            shown.push_back(alert);
            tap = tapped;
        });
    }
    ~Alerts() { Platform::setAlertPresenter({}); }
    // Taps the button of the last alert with that title.
    void press(const std::string& title)
    {
        const auto& buttons = shown.back().buttons;
        for (size_t b = 0; b < buttons.size(); ++b)
            if (buttons[b].title == title) return tap(b);
        FAIL() << "no button " << title;
    }
};

struct LooperScreen : TestFolder
{
    static constexpr int block = 256;

    std::unique_ptr<TK::Looper> looper;
    std::unique_ptr<TK::LooperManager> manager;
    LearningControllers midi;
    Studio studio;
    Alerts alerts;
    std::unique_ptr<LooperViewController> screen;
    double phase = 0.0;

    void SetUp() override
    {
        TestFolder::SetUp();
        std::filesystem::create_directories(folder());
        start();
    }
    void TearDown() override
    {
        screen.reset();
        manager.reset();
        looper.reset();
        Platform::MainQueue::main().drain();
        TestFolder::TearDown();
    }
    std::string folder() const { return path("Looper"); }
    // The engine, its manager and the page, as the core and the main screen make them.
    void start()
    {
        looper = std::make_unique<TK::Looper>();
        manager = std::make_unique<TK::LooperManager>(*looper);
        looper->setSampleRate(44100.0f);
        looper->setBlockSize(block);
        manager->setWorkingDirectory(folder());
        screen = std::make_unique<LooperViewController>(*manager, &midi);
        screen->setDelegate(&studio);
        screen->setBounds(0, 0, 320, 436);
    }
    // `samples` (whole blocks) of a 220 Hz tone at half scale through the engine, as the rig's block; the
    // engine's reports reach the screen through the main queue.
    void play(int64_t samples)
    {
        std::vector<float> left(block), right(block);
        for (int64_t done = 0; done < samples; done += block)
        {
            for (int i = 0; i < block; ++i)
            {
                left[size_t(i)] = right[size_t(i)] = 0.5f * float(std::sin(phase));
                phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / 44100.0;
            }
            looper->process(left.data(), right.data(), block);
        }
        Platform::MainQueue::main().drain();
    }
    // A tap on the pad; the engine's reports of it reach the screen through the main queue.
    void tap(int t)
    {
        click(screen->loop(t).button());
        Platform::MainQueue::main().drain();
    }
    // A fast upward swipe across the pad.
    void swipe(int t)
    {
        auto& button = screen->loop(t).button();
        const auto height = float(button.getHeight());
        screen->loop(t).button().mouseDown(pointerAt(button, {10.0f, height - 5.0f}, 0.0, {10.0f, height - 5.0f}));
        dragAcross(button.panGesture(), button, {10.0f, height - 5.0f}, {10.0f, 5.0f}, 60.0);
    }
    // A first layer of 30000 samples, recorded from the first pad.
    void recordLayer()
    {
        tap(0);
        play(30000);
        tap(0);
    }
    // The application again: the engine, its manager and the page made anew over the looper folder.
    void restart()
    {
        screen.reset();
        manager.reset();
        looper.reset();
        start();
    }
    std::vector<int> states() const
    {
        std::vector<int> s;
        for (int t = 0; t < 4; ++t)
            s.push_back(screen->loop(t).loopState());
        return s;
    }
};
} // namespace

// Recording the first layer from the ready pad fixes the loop; the next pad overdubs exactly one loop from
// the loop start and stops by itself; an upward swipe takes the last layer back.
TEST_F(LooperScreen, RecordOverdubAndUndoFromThePads)
{
    EXPECT_EQ(states(), (std::vector<int>{1, 0, 0, 0}));
    tap(0);
    play(2 * block);
    EXPECT_EQ(states(), (std::vector<int>{TK::LoopStateRecording, 0, 0, 0}));
    EXPECT_TRUE(looper->isRecording());

    // A second tap stops only after more than 22050 samples.
    play(20000);
    tap(0);
    EXPECT_TRUE(looper->isRecording());
    play(44100 - 20000 - 2 * block);
    tap(0);
    EXPECT_FALSE(looper->isRecording());
    // The loop is what was recorded: every sample after the lead-in.
    const int64_t loop = looper->loopLength();
    EXPECT_GE(loop, 44100 - block);
    EXPECT_EQ(looper->trackDuration(0), loop + 689);
    EXPECT_EQ(states(), (std::vector<int>{TK::LoopStatePlaying, TK::LoopStateReady, 0, 0}));

    // The overdub waits for the loop start, then records one loop length.
    tap(1);
    EXPECT_EQ(states()[1], TK::LoopStateRecording);
    play(loop + 4 * block);
    EXPECT_FALSE(looper->isRecording());
    EXPECT_EQ(looper->trackDuration(1), looper->trackDuration(0));
    EXPECT_EQ(states(), (std::vector<int>{TK::LoopStatePlaying, TK::LoopStatePlaying, TK::LoopStateReady, 0}));

    // Undo: the upward swipe clears the layer and leaves the loop.
    swipe(1);
    Platform::MainQueue::main().drain();
    EXPECT_EQ(looper->trackDuration(1), 0);
    EXPECT_EQ(looper->loopLength(), loop);
    EXPECT_EQ(states(), (std::vector<int>{TK::LoopStatePlaying, TK::LoopStateReady, 0, 0}));

    // A tap stops a playing pad and starts a stopped one.
    tap(0);
    EXPECT_EQ(looper->trackState(0), TK::LoopStateStopped);
    EXPECT_EQ(states()[0], TK::LoopStateStopped);
    tap(0);
    EXPECT_EQ(states()[0], TK::LoopStatePlaying);
}

// While a track records, the refresh feeds its pad the recording's waveform; the playing pads show the
// position, the stopped ones only while another track records.
TEST_F(LooperScreen, TheRefreshDrawsTheRecordingAndThePosition)
{
    tap(0);
    play(118 * block);
    screen->timerCallback(1);
    const auto& wave = screen->loop(0).waveformView();
    EXPECT_EQ(wave.peakCount(), 118u);
    ASSERT_FALSE(wave.points().empty());
    // Half-scale peaks draw half of a full-scale line (0.1 drawing units in a pad 200 high).
    EXPECT_NEAR(wave.points()[5], 0.5f * 20.0f * 0.5f / (float(wave.getHeight()) * 0.5f), 1e-3);
    play(2 * block);
    tap(0);
    play(looper->loopLength() / 2);
    screen->timerCallback(1);
    EXPECT_TRUE(screen->loop(0).progress().showsProgress());
    EXPECT_NEAR(screen->loop(0).progress().progress(), looper->getPosition(), 1e-6);
    tap(0);
    screen->timerCallback(1);
    EXPECT_FALSE(screen->loop(0).progress().showsProgress());
    tap(1);
    screen->timerCallback(1);
    EXPECT_TRUE(screen->loop(0).progress().showsProgress());
}

// The play button plays every layer and stops them; clear all, confirmed, empties every track and the
// session; a refused clear keeps them.
TEST_F(LooperScreen, PlayAllStopAllAndClearAll)
{
    recordLayer();
    click(screen->playButton());
    EXPECT_FALSE(looper->isActive());
    EXPECT_FALSE(screen->playButton().getToggleState());
    click(screen->playButton());
    EXPECT_TRUE(looper->isActive());
    EXPECT_TRUE(screen->playButton().getToggleState());

    click(screen->clearButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.back().title, "Clear loops");
    EXPECT_EQ(alerts.shown.back().message, "Would you like to clear all loops?");
    alerts.press("Cancel");
    EXPECT_NE(looper->trackDuration(0), 0);
    click(screen->clearButton());
    alerts.press("Ok");
    Platform::MainQueue::main().drain();
    EXPECT_EQ(looper->trackDuration(0), 0);
    EXPECT_EQ(looper->loopLength(), 0);
    EXPECT_EQ(states(), (std::vector<int>{TK::LoopStateReady, 0, 0, 0}));
    std::ifstream session(folder() + "/Looper.xml");
    const std::string text((std::istreambuf_iterator<char>(session)), {});
    EXPECT_THAT(text, testing::HasSubstr("<duration>0</duration>"));
}

// The modes, the tempo and, with a loop, the volumes are kept for the next start.
TEST_F(LooperScreen, ModesVolumesAndTheTempoReachTheLooperAndComeBackAtTheNextStart)
{
    recordLayer();
    click(screen->autoButton());
    click(screen->metroButton());
    EXPECT_TRUE(looper->isAutoModeEnabled());
    EXPECT_TRUE(looper->isTempoModeEnabled());
    click(screen->mixButton());
    auto& fader = screen->loop(2).mix();
    ASSERT_TRUE(fader.isVisible());
    const float width = float(fader.getWidth());
    dragAcross(fader, fader, {50.0f, 100.0f}, {50.0f, 100.0f - 2.0f * width}, 100.0);
    EXPECT_FLOAT_EQ(looper->getVolume(2), 1.0f);
    dragAcross(fader, fader, {50.0f, 10.0f}, {50.0f, 10.0f + 0.5f * width}, 100.0);
    EXPECT_FLOAT_EQ(looper->getVolume(2), 0.5f);
    screen->didSelectBPM(96.0f);
    Platform::MainQueue::main().drain();
    EXPECT_EQ(screen->bpmButton().getButtonText(), "96.0");
    screen->save();

    restart();
    EXPECT_TRUE(screen->autoButton().getToggleState());
    EXPECT_TRUE(screen->metroButton().getToggleState());
    EXPECT_FLOAT_EQ(screen->loop(2).mix().value(), 0.5f);
    EXPECT_EQ(screen->bpmButton().getButtonText(), "96.0");
}

// The mix and MIDI views exclude each other; the learn buttons show the learned controls and ask to learn
// the pad's trigger.
TEST_F(LooperScreen, MixAndMidiViewsExcludeEachOtherAndTheLearnButtonsLearnTheTriggers)
{
    click(screen->mixButton());
    EXPECT_TRUE(screen->loop(0).mix().isVisible());
    click(screen->midiButton());
    EXPECT_FALSE(screen->mixButton().getToggleState());
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_FALSE(screen->loop(t).mix().isVisible()) << t;
        EXPECT_TRUE(screen->loop(t).midi().isVisible()) << t;
    }
    click(screen->mixButton());
    EXPECT_FALSE(screen->midiButton().getToggleState());
    EXPECT_FALSE(screen->loop(0).midi().isVisible());
    click(screen->midiButton());

    midi.learned[{11, 0}] = 64;
    Platform::NotificationCenter::shared().post(names::Midi::settingLearnComplete);
    EXPECT_EQ(screen->loop(2).midi().text(), "CC 64");
    EXPECT_EQ(screen->loop(1).midi().text(), "LEARN");
    click(screen->loop(3).midi().learnButton());
    EXPECT_EQ(midi.learnsStarted, std::vector<int>{12});
}

TEST(LooperMidiText, TheLearnedControlAndFootSwitchOnTwoLines)
{
    struct Case
    {
        int cc, footSwitch;
        const char* text;
    };
    for (const Case c : {Case{-1, -1, "LEARN"}, Case{64, 1, "CC 64\nB"}, Case{-1, 5, "EXT. 2"}, Case{7, -1, "CC 7"},
                         Case{0, 0, "CC 0\nA"}, Case{-1, 6, ""}})
        EXPECT_EQ(LooperViewController::midiControlText(c.cc, c.footSwitch), c.text) << c.cc << " " << c.footSwitch;
}

// A learned trigger acts as a tap on its pad, unless the studio is busy.
TEST_F(LooperScreen, TriggersActAsTapsUnlessTheLooperIsDisabled)
{
    studio.busy = true;
    Platform::NotificationCenter::shared().post(names::Studio::transportStateDidChange);
    EXPECT_TRUE(screen->disabledButton().isVisible());
    Platform::NotificationCenter::shared().post(names::Midi::looperTrack0Trigger);
    EXPECT_FALSE(looper->isRecording());
    studio.busy = false;
    Platform::NotificationCenter::shared().post(names::Studio::transportStateDidChange);
    EXPECT_FALSE(screen->disabledButton().isVisible());
    Platform::NotificationCenter::shared().post(names::Midi::looperTrack0Trigger);
    EXPECT_TRUE(looper->isRecording());
}

// A long press on an empty pad says so; on a layer it offers the export, whose File Sharing writes the
// left channel, lead-in and loop, as a WAV file in the documents folder.
TEST_F(LooperScreen, ALongPressExportsALayer)
{
    screen->loop(0).button().onLongPress();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.back().title, "Audio Export Error");
    EXPECT_EQ(alerts.shown.back().message, "Track is empty");

    recordLayer();
    looper->flush();
    screen->loop(0).button().onLongPress();
    EXPECT_EQ(alerts.shown.back().title, "Export Audio");
    alerts.press("File Sharing");
    EXPECT_EQ(alerts.shown.back().title, "Copy successful");
    const auto wav = std::filesystem::path(Platform::currentAppFolders().documents) / "Looper_0_0.wav";
    ASSERT_TRUE(std::filesystem::exists(wav));
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader(
        format.createReaderFor(new juce::FileInputStream(juce::File(wav.string())), true));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->lengthInSamples, looper->trackDuration(0));
}

// Every image the page asks for, in every state of its pads, is drawn by the builder.
TEST_F(LooperScreen, EveryImageThePageNamesIsDrawn)
{
    ImageStore::shared().clearRecord();
    restart();
    for (int state = 0; state <= TK::LoopStatePlaying; ++state)
        screen->loop(0).setLoopState(state);
    EXPECT_THAT(ImageStore::shared().askedNames(), testing::Contains("Looper_DiskCounterGlass"));
    EXPECT_THAT(ImageStore::shared().askedNames(), testing::Contains("Looper_DiskPlay"));
    EXPECT_THAT(ImageStore::shared().unresolvedNames(), testing::IsEmpty());
}
