/*
 * Checks the feedback killer from its stored record up to its pedal and page. FeedKillRecord joins
 * a bare DSP module to a manager over a defaults file and imitates a restart by reopening that
 * file. FeedKillPedal runs a whole core: taps go to the pedal, sound goes through the engine, and
 * the results are read from the DSP module, the manager, the pedal and the file. Sound and screen
 * advance separately, so a test first plays its input and then runs the message loop until the
 * pedal has caught up.
 */
#include "dsp/engine/FeedbackKiller.h"
#include "dsp/engine/RigOwnParts.h"
#include "platform/base/Notifications.h"
#include "platform/base/XmlUtils.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/stomps/EngineInput.h"
#include "ui/kit/ImageStore.h"
#include "ui/stomps/feedkill/FeedKillManager.h"
#include "ui/stomps/feedkill/FeedKillStompController.h"
#include "ui/stomps/feedkill/FeedKillStompScreens.h"
#include "ui/stomps/feedkill/FeedKillViewController.h"

#include <string>
#include <vector>

using QN::ZRB::TK::FeedbackKiller;

namespace
{
namespace names = Platform::Notifications;

// A module as the engine configures it, and a manager over it on a store of the test's folder.
struct FeedKillRecord : TestFolder
{
    FeedbackKiller module;
    std::unique_ptr<Platform::UserDefaults> store;

    void SetUp() override
    {
        TestFolder::SetUp();
        module.configure(16384, 2, 2, 0.0f, -100.0f);
        relaunchStore();
    }
    // Opens a new store on the same file, as a restart would, so what a test reads afterwards has
    // to have been written to disk.
    void relaunchStore() { store = std::make_unique<Platform::UserDefaults>(path("defaults.xml")); }
    // Wraps the given elements in a record, writes it and reopens the store, so a manager made
    // next loads it from the file. A failed assertion here ends only this helper, not the test
    // that called it.
    void storeRecord(const std::string& children)
    {
        store->set(FeedKillManager::defaultsKey, "<dict>" + children + "</dict>");
        ASSERT_TRUE(store->synchronize());
        relaunchStore();
    }
};

// An acoustic edition's core with the stomp screens' feedback killer, and its pedal on screen.
struct FeedKillPedal : CoreTest
{
    std::unique_ptr<FeedKillStompController> pedal;

    void SetUp() override
    {
        CoreTest::SetUp();
        ImageStore::shared().setFolder(
            juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
        AppManager::Environment env = offlineEnvironment();
        // The screens have to be in the environment before start(), which takes the environment
        // over.
        env.stompScreens = std::make_unique<FeedKillStompScreens>();
        start("vantoracousticfull", std::move(env));
        pedal = std::make_unique<FeedKillStompController>();
        pedal->setManager(core->feedKillManager());
    }
    void TearDown() override
    {
        // The pedal was given the core's manager, so it goes before the base class takes the core
        // down.
        pedal.reset();
        CoreTest::TearDown();
    }
    FeedbackKiller& module()
    {
        // Reaches the DSP object itself, so tests see what the engine applies and not only what
        // the manager reports. Call it only on an edition that has the part: feedbackKiller() is
        // null on the others, and the reference cast throws if the type differs.
        return dynamic_cast<RigParts::FeedbackKillerPart&>(*core->dspBridge().feedbackKiller()).killer;
    }
    FeedKillManager& manager() { return *core->feedKillManager(); }
    FeedKillButton& filter(int i) { return *pedal->filterButtons[size_t(i)]; }
    // A howl at `hz` played through the engine for `seconds`.
    void howl(double hz, double seconds) { playInput(*core, seconds, sineAt(*core, hz, 0.5f)); }
    static void tap(UXButton& control)
    {
        const juce::Point<float> centre = control.getLocalBounds().getCentre().toFloat();
        // The drag begins and ends at the centre, so the pointer goes down and up without moving.
        dragAcross(control, control, centre, centre, 20.0, 0.0, 1);
    }
    static void click(juce::Button& button)
    {
        button.triggerClick();
        // triggerClick() only posts a message; the condition is never true, so the loop runs its
        // full 20 ms and delivers the click.
        runUntil([] { return false; }, 0.02);
    }
    static void longPress(FeedKillButton& button)
    {
        const juce::Point<float> centre = button.getLocalBounds().getCentre().toFloat();
        button.mouseDown(pointerAt(button, centre, 0.0, centre));
        // Holds the button 100 ms past the threshold in real time, with the message loop running,
        // before the release. runUntil takes seconds, hence the division, while the event's own
        // time stays in milliseconds.
        runUntil([] { return false; }, (FeedKillButton::longPressMilliseconds + 100) / 1000.0);
        button.mouseUp(pointerAt(button, centre, FeedKillButton::longPressMilliseconds + 100.0, centre));
    }
    // The record as the next launch reads it.
    std::unique_ptr<XmlUtils::Node> storedRecord() const
    {
        // Reads through a store of its own on the file, so a change that the core has not yet
        // written does not show.
        return XmlUtils::parse(Platform::UserDefaults(path("defaults.xml")).stringForKey(FeedKillManager::defaultsKey));
    }
};
} // namespace

TEST_F(FeedKillRecord, LoadingPutsEachFiltersStatusBeforeItsFrequencyAndMissingKeysReadZero)
{
    storeRecord("<status_2>2</status_2><frequency_2>3000.0</frequency_2><status_1>1</status_1>"
                "<frequency_1>440.5</frequency_1><bypass>1</bypass>");
    const FeedKillManager manager(module, *store);
    EXPECT_EQ(module.notchStatus(2), FeedbackKiller::active);
    EXPECT_FLOAT_EQ(module.notchFrequency(2), 3000.0f);
    EXPECT_EQ(manager.getStatus(1), 1);
    EXPECT_FLOAT_EQ(manager.getFrequency(1), 440.5f);
    // The record has no keys for filters 0 and 3, so both read as zero, while bypass 1 comes back
    // inverted as not active.
    EXPECT_EQ(manager.getStatus(0), 0);
    EXPECT_EQ(manager.getFrequency(3), 0.0f);
    EXPECT_FALSE(manager.isActive());
    EXPECT_TRUE(module.isBypassed());
}

TEST_F(FeedKillRecord, WithoutARecordOrWithAnUnreadableOneEveryFilterStaysFreeAndTheEffectActive)
{
    // The first pass stores nothing. The second stores a record with unclosed elements, whose
    // status 2 must not reach filter 0.
    for (const std::string stored : {"", "<dict><status_0>2"})
    {
        if (!stored.empty()) store->set(FeedKillManager::defaultsKey, stored);
        const FeedKillManager manager(module, *store);
        for (int i = 0; i < FeedKillManager::filterCount; ++i)
            EXPECT_EQ(manager.getStatus(i), 0) << stored;
        EXPECT_TRUE(manager.isActive()) << stored;
        EXPECT_FALSE(module.isBypassed()) << stored;
    }
}

TEST_F(FeedKillRecord, TheRecordSurvivesARestartAndKeepsTheKeysItAlreadyHeld)
{
    storeRecord("<kept>7</kept>");
    {
        FeedKillManager manager(module, *store);
        // The value comes first and the filter second: this gives filter 3 the status 2, which the
        // module reports as active.
        manager.setStatus(2, 3);
        manager.setFrequency(1234.5f, 3);
        manager.setActive(false);
        ASSERT_TRUE(manager.saveState());
    }
    relaunchStore();
    // A module with no history, so the notch it shows can only have come from the record.
    FeedbackKiller next;
    next.configure(16384, 2, 2, 0.0f, -100.0f);
    const FeedKillManager relaunched(next, *store);
    EXPECT_EQ(next.notchStatus(3), FeedbackKiller::active);
    EXPECT_FLOAT_EQ(next.notchFrequency(3), 1234.5f);
    EXPECT_FALSE(relaunched.isActive());
    EXPECT_TRUE(next.isBypassed());
    const auto record = XmlUtils::parse(store->stringForKey(FeedKillManager::defaultsKey));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getChildInt("kept"), 7);
    EXPECT_EQ(record->getChildInt("bypass"), 1);
}

TEST_F(FeedKillRecord, AFailedWriteKeepsTheRecordWrittenBefore)
{
    {
        FeedKillManager manager(module, *store);
        manager.setStatus(2, 0);
        manager.setFrequency(500.0f, 0);
        ASSERT_TRUE(manager.saveState());
    }
    // The 10000 characters push the file past the 4096 byte limit, so saveState() has to return
    // false, which the lambda turns into true. The new status of filter 0 and the bypass must not
    // reach the file, and the checks below still find status 2, 500 Hz and an active effect.
    EXPECT_TRUE(withFileSizeLimit(4096, [&] {
        FeedKillManager manager(module, *store);
        manager.setStatus(1, 0);
        manager.setActive(false);
        store->set("large", std::string(10000, 'x'));
        return !manager.saveState();
    }));
    relaunchStore();
    FeedbackKiller next;
    next.configure(16384, 2, 2, 0.0f, -100.0f);
    const FeedKillManager relaunched(next, *store);
    EXPECT_EQ(relaunched.getStatus(0), 2);
    EXPECT_FLOAT_EQ(relaunched.getFrequency(0), 500.0f);
    EXPECT_TRUE(relaunched.isActive());
}

TEST_F(FeedKillPedal, OnlyTheAcousticEditionsHaveTheManager)
{
    EXPECT_NE(core->feedKillManager(), nullptr);
    for (const char* edition : {"vantorfull", "vantoracousticlite"})
    {
        AppManager::Environment env = offlineEnvironment();
        // The screens are supplied to both editions, so a null manager is the edition's doing.
        // Being acoustic is not enough: "vantoracousticlite" has neither the manager nor the DSP
        // part.
        env.stompScreens = std::make_unique<FeedKillStompScreens>();
        core.reset();
        start(edition, std::move(env));
        EXPECT_EQ(core->feedKillManager(), nullptr) << edition;
        EXPECT_EQ(core->dspBridge().feedbackKiller(), nullptr) << edition;
    }
}

TEST_F(FeedKillPedal, LearningAHowlPutsANotchOnAndThePedalShowsItsFrequency)
{
    click(pedal->learnButton);
    EXPECT_TRUE(pedal->learnButton.isSelected());
    EXPECT_TRUE(pedal->progressCircle.isVisible());
    EXPECT_TRUE(manager().isMeasuring());
    // At 48000 Hz, 0.7 s is 33600 samples, a little more than two analysis lengths of 16384.
    howl(2500.0, 0.7);
    EXPECT_TRUE(filter(0).getButtonText().isEmpty()) << "shown only when learning ends";
    ASSERT_TRUE(runUntil([&] { return !pedal->learnButton.isSelected(); }, 2.0));
    EXPECT_FALSE(pedal->progressCircle.isVisible());
    EXPECT_FALSE(manager().isMeasuring());
    ASSERT_EQ(module().notchStatus(0), FeedbackKiller::active);
    // Within one bin of the analysis.
    EXPECT_NEAR(module().notchFrequency(0), 2500.0f, 48000.0f / 16384.0f);
    EXPECT_TRUE(filter(0).isSelected());
    EXPECT_EQ(filter(0).getButtonText().toStdString(),
              FeedKillStompController::frequencyTitle(module().notchFrequency(0)));
    // One bin is about 2.93 Hz, so the learned frequency lies between roughly 2497 and 2503 Hz,
    // and both ends round to 2.5.
    EXPECT_EQ(filter(0).getButtonText().toStdString().substr(0, 3), "2.5");
    const auto record = storedRecord();
    ASSERT_TRUE(record);
    // The test never saves, so the end of learning must have written the record itself.
    EXPECT_EQ(record->getChildInt("status_0"), 2);
}

TEST_F(FeedKillPedal, PressingLearnTwiceCancelsIt)
{
    click(pedal->learnButton);
    EXPECT_TRUE(pedal->isLearning());
    click(pedal->learnButton);
    EXPECT_FALSE(pedal->isLearning());
    EXPECT_FALSE(pedal->learnButton.isSelected());
    EXPECT_FALSE(pedal->progressCircle.isVisible());
    EXPECT_FALSE(manager().isMeasuring());
    // The same howl sets a notch in the test above; after a cancel it must leave filter 0 free.
    howl(2500.0, 0.7);
    EXPECT_EQ(module().notchStatus(0), FeedbackKiller::free);
}

TEST_F(FeedKillPedal, TapsToggleALearnedNotchALongPressFreesItAndTheFootswitchBypasses)
{
    // Gives filter 3 a learned notch without playing a howl; rebuild() then brings the pedal's
    // buttons in line with it.
    manager().setStatus(2, 3);
    manager().setFrequency(999.99f, 3);
    pedal->rebuild();
    EXPECT_EQ(filter(3).getButtonText().toStdString(), "999");
    click(filter(3));
    // Released is not free: the notch is off but still learned, so the next tap turns it on again.
    EXPECT_EQ(module().notchStatus(3), FeedbackKiller::released);
    EXPECT_FALSE(filter(3).isSelected());
    click(filter(3));
    EXPECT_EQ(module().notchStatus(3), FeedbackKiller::active);
    click(filter(1));
    EXPECT_EQ(module().notchStatus(1), FeedbackKiller::free) << "a free notch ignores taps";

    longPress(filter(3));
    EXPECT_EQ(module().notchStatus(3), FeedbackKiller::free);
    EXPECT_FALSE(filter(3).isSelected());
    EXPECT_EQ(filter(3).getButtonText().toStdString(), "999") << "keeps its last title";
    // The button still reads "999" here, so a title alone does not mean that a notch is there to
    // toggle.
    click(filter(3));
    EXPECT_EQ(module().notchStatus(3), FeedbackKiller::free);

    EXPECT_TRUE(pedal->onOffLed.isVisible());
    tap(pedal->bypassSwitch);
    EXPECT_TRUE(module().isBypassed());
    EXPECT_FALSE(manager().isActive());
    EXPECT_FALSE(pedal->onOffLed.isVisible());
    // The bypass is already in the file after the tap, with no separate save.
    EXPECT_EQ(storedRecord()->getChildInt("bypass"), 1);
    tap(pedal->bypassSwitch);
    EXPECT_FALSE(module().isBypassed());
    EXPECT_TRUE(pedal->onOffLed.isVisible());
}

TEST(FeedKillTitle, ShowsWholeHertzOrKilohertzFromAThousand)
{
    // Hertz are cut and kilohertz rounded to one decimal: 999.99 stays "999", while 12960 is 12.96
    // and shows as "13.0k". The unrounded value picks the unit.
    const std::pair<float, const char*> cases[] = {
        {1000.0f, "1.0k"}, {999.99f, "999"}, {1234.9f, "1.2k"}, {440.7f, "440"}, {12960.0f, "13.0k"}};
    for (const auto& [hz, shown] : cases)
        EXPECT_EQ(FeedKillStompController::frequencyTitle(hz), shown) << hz;
}

TEST(FeedKillPage, CentresThePedalAtTheIdiomsHeightAndItsBackButtonAsksToClose)
{
    struct Case
    {
        Idiom idiom;
        bool smallPhone;
        int width, top;
    };
    for (const Case& c : {Case{Idiom::tablet, false, 1024, -7}, Case{Idiom::phone, true, 320, -2},
                          Case{Idiom::phone, false, 320, 48}})
    {
        FeedKillViewController page(c.idiom, c.smallPhone);
        page.setSize(c.width, 400);
        // The pedal is 258 wide, so taking 129 from the middle centres it: its left edge is at 383
        // on a width of 1024 and at 31 on 320.
        EXPECT_EQ(page.stomp.getBounds(), juce::Rectangle<int>(c.width / 2 - 129, c.top, 258, 360));
        // This test starts no core, so the page has to work without a manager.
        EXPECT_EQ(page.feedKillManager(), nullptr);
    }
    FeedKillViewController page(Idiom::phone, false);
    // Has to be listening before the click, and the click arrives only once the message loop runs.
    const PostedNames posted({names::Screens::displayFeedKill});
    page.backButton.triggerClick();
    runUntil([&] { return !posted.names.empty(); }, 0.5);
    EXPECT_EQ(posted.names, std::vector<std::string>{"displayFeedKillNotification"});
}
