/*
 * Drives the pedal settings page with synthetic touches and checks three things against each
 * other: the page's controls, the stored settings model and the integration's calibration state. A
 * test gets its own store, integration and page, built in that order because each is constructed
 * from the one before. Taps are aimed at points of the page, while range drags are fed to a
 * button's own pan recogniser. Live pedal values come in through the shared notification center.
 * Opening and closing the calibration panel is animated, so those tests run the message loop until
 * the shared animator rests or the panel is gone.
 */
#include "ui/main/live/LiveSettingsViewController.h"

#include "controllers/TrelkDornBoxIntegration.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"
#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"

#include <optional>

namespace
{
// The settings page of an integration over a store of the test's own, on a tablet.
struct LiveSettings : TestFolder
{
    void SetUp() override
    {
        TestFolder::SetUp();
        store.emplace(path("defaults.xml"));
        dornBox.emplace(*store);
        page.emplace(&*dornBox, Idiom::tablet);
        page->setBounds(0, 0, 1024, 530);
        page->setVisible(true);
    }
    // The animator belongs to the desktop, not to the page, so a fade still running here would
    // carry over into the next test. The page goes before the integration, since it was given a
    // pointer to it.
    void TearDown() override
    {
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations(false);
        page.reset();
        dornBox.reset();
        TestFolder::TearDown();
    }
    LiveSettingsViewController::InputControls& input(int number) { return page->input(number); }
    // Returns a copy taken at the call, so a test has to call it again after a gesture to see the
    // new values.
    TrelkDornBoxSettingsModel::Input settings(int number) { return dornBox->settingsModel().input(number); }
    // The button's centre is converted to page coordinates because the pointer works on the page
    // as a whole. The button itself isn't triggered, so a disabled one can be seen to ignore the
    // tap.
    void press(juce::Button& button)
    {
        SyntheticPointer(*page).tap(
            page->getLocalPoint(&button, button.getLocalBounds().getCentre()).toFloat());
    }
    // A vertical drag on a range button (up is negative).
    void drag(juce::Button& button, PanRecogniser& pan, float dy)
    {
        const juce::Point<float> from = button.getLocalBounds().getCentre().toFloat();
        dragAcross(pan, button, from, from + juce::Point<float>(0.0f, dy), 200.0);
    }
    // True when no component on the whole desktop is animating; static, so it can be handed to
    // runUntil as a plain function.
    static bool settled() { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }

    std::optional<Platform::UserDefaults> store;
    std::optional<TrelkDornBoxIntegration> dornBox;
    std::optional<LiveSettingsViewController> page;
};
} // namespace

TEST_F(LiveSettings, APedalInputDimsItsModeButtonsAndTheyIgnoreTouchesUntilItIsASwitch)
{
    for (int number : {0, 1})
    {
        EXPECT_TRUE(input(number).typePedal.getToggleState());
        for (juce::Button* mode : {&input(number).modeLatch, &input(number).modeMom})
        {
            // JUCE keeps a component's alpha in 8 bits, so 0.4 is held as 0.4 * 255 = 102 steps.
            EXPECT_FLOAT_EQ(mode->getAlpha(), 102.0f / 255.0f) << "0.4 in the alpha's steps";
            EXPECT_FALSE(mode->isEnabled());
        }
    }
    // The same tap is made twice, here while input 0 is a pedal and again once it is a switch, so
    // the type is what decides whether it reaches the model.
    press(input(0).modeMom);
    EXPECT_FALSE(settings(0).momentary);

    press(input(0).typeSwitch);
    EXPECT_FALSE(settings(0).pedal);
    EXPECT_TRUE(input(0).typeSwitch.getToggleState());
    EXPECT_FALSE(input(0).typePedal.getToggleState());
    EXPECT_FLOAT_EQ(input(0).modeMom.getAlpha(), 1.0f);
    press(input(0).modeMom);
    EXPECT_TRUE(settings(0).momentary);
    EXPECT_TRUE(input(0).modeMom.getToggleState());
    EXPECT_FALSE(input(0).modeLatch.getToggleState());
    EXPECT_FALSE(input(1).modeMom.isEnabled()) << "input 2 is still a pedal";
}

TEST_F(LiveSettings, RangeDragsMoveOneStepPerTwoPointsWithinTheLimitsOfTheirOwnInput)
{
    dornBox->settingsModel().setMinOutputValue(1, 50);
    // The minimum was written straight to the model, so the page is told to bring its buttons up
    // to date before the drags.
    page->updateRangeButtons();
    struct Case
    {
        float dy;
        int64_t min;
    };
    // The cases are chained, each starting from the value the last one left. From 50, 40 points up
    // add 20 and give 70; 300 up would give 220 and stop at 100; 301 down would give -50 and stop
    // at 0; 41 up is 20.5 steps, of which 20 count.
    for (const Case c : {Case{-40.0f, 70}, Case{-300.0f, 100}, Case{301.0f, 0}, Case{-41.0f, 20}})
    {
        drag(input(1).rangeMin, input(1).minPan, c.dy);
        EXPECT_EQ(settings(1).minOutputValue, c.min) << c.dy;
        EXPECT_EQ(input(1).rangeMin.getButtonText(), juce::String(c.min));
    }
    EXPECT_EQ(settings(0), TrelkDornBoxSettingsModel::Input{}) << "input 1 untouched";
    EXPECT_EQ(settings(1).maxOutputValue, 100);

    // The minimum may go above the maximum; both are kept as set.
    drag(input(0).rangeMax, input(0).maxPan, 160.0f);
    // The maximum went 160 / 2 = 80 steps down from 100 to 20, and this drag takes the minimum 100
    // / 2 = 50 steps up from 0, past it.
    drag(input(0).rangeMin, input(0).minPan, -100.0f);
    EXPECT_EQ(settings(0).maxOutputValue, 20);
    EXPECT_EQ(settings(0).minOutputValue, 50);
    EXPECT_EQ(input(0).rangeMax.getButtonText(), "20");
}

TEST_F(LiveSettings, TheLiveValueOfEachInputMovesItsOwnBar)
{
    namespace names = Platform::Notifications::DornBox;
    // The bars are checked without running the message loop, so the page has to take the value
    // during post(). The index counts from 0.
    Platform::NotificationCenter::shared().post(
        names::extPedalValueChanged,
        Platform::NotificationInfo().set(names::switchIndex, int64_t(1)).set(names::value, 0.75));
    EXPECT_FLOAT_EQ(input(1).slider.value(), 0.75f);
    EXPECT_FLOAT_EQ(input(0).slider.value(), 0.0f);
    Platform::NotificationCenter::shared().post(
        names::extPedalValueChanged,
        Platform::NotificationInfo().set(names::switchIndex, int64_t(0)).set(names::value, 0.25));
    EXPECT_FLOAT_EQ(input(0).slider.value(), 0.25f);
    EXPECT_FLOAT_EQ(input(1).slider.value(), 0.75f);
}

TEST_F(LiveSettings, CalibrateOpensOnePanelOverTheDimmedPageAndLeavingThePageClosesIt)
{
    press(input(1).calibrate);
    LiveCalibrationViewController* panel = page->calibrationViewController();
    ASSERT_NE(panel, nullptr);
    // The panel numbers inputs from 1 and the integration from 0, so the same input reads 2 here
    // and 1 below.
    EXPECT_EQ(panel->input(), 2);
    EXPECT_EQ(dornBox->calibratingInput(), 1);
    EXPECT_EQ(panel->getBounds().getCentre(), page->getLocalBounds().getCentre());
    ASSERT_TRUE(runUntil(settled, 2.0));
    EXPECT_FLOAT_EQ(panel->getAlpha(), 1.0f);
    // One alpha step is 1/255, about 0.004, so the tolerance of 0.005 covers the rounding.
    EXPECT_NEAR(input(0).typeSwitch.getAlpha(), LiveSettingsViewController::dimmedAlpha, 0.005f);

    press(input(0).calibrate); // under the panel's dimming, still present: ignored
    EXPECT_EQ(page->calibrationViewController(), panel);
    EXPECT_EQ(dornBox->calibratingInput(), 1);

    page->setVisible(false);
    // Calibration stops at once when the page is hidden, while the panel may take a moment longer
    // to go, hence the wait that follows.
    EXPECT_EQ(dornBox->calibratingInput(), -1);
    ASSERT_TRUE(runUntil([this] { return page->calibrationViewController() == nullptr; }, 2.0));
    ASSERT_TRUE(runUntil(settled, 2.0));
    EXPECT_FLOAT_EQ(input(0).typeSwitch.getAlpha(), 1.0f);
    // Input 0 is still a pedal, so its mode buttons come back to the disabled alpha and not to 1.
    EXPECT_NEAR(input(0).modeLatch.getAlpha(), LiveSettingsViewController::disabledAlpha, 0.005f);
}

// The live screen's close button takes the screen, not the page, out of its parent.
TEST_F(LiveSettings, TakingTheScreenThatHoldsThePageOutClosesItsPanelAndStopsTheCalibration)
{
    juce::Component window, screen;
    screen.addAndMakeVisible(*page);
    window.addAndMakeVisible(screen);
    press(input(0).calibrate);
    ASSERT_NE(page->calibrationViewController(), nullptr);
    ASSERT_EQ(dornBox->calibratingInput(), 0);

    // The page keeps its parent and its own visible flag here, so it has to notice a change
    // further up the hierarchy.
    window.removeChildComponent(&screen);
    EXPECT_EQ(dornBox->calibratingInput(), -1);
    EXPECT_TRUE(runUntil([this] { return page->calibrationViewController() == nullptr; }, 2.0));
    screen.removeChildComponent(&*page);
}

TEST_F(LiveSettings, ThePanelRecordsTheMinimumThenTheMaximumAndClosesItself)
{
    SyntheticPointer finger(*page);
    press(input(0).calibrate);
    LiveCalibrationViewController* panel = page->calibrationViewController();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->recordButton().getButtonText(), "Set minimum");
    const auto tapInPanel = [&](juce::Button& button)
    { finger.tap(page->getLocalPoint(&button, button.getLocalBounds().getCentre()).toFloat()); };
    ASSERT_TRUE(runUntil(settled, 2.0));
    tapInPanel(panel->recordButton());
    EXPECT_EQ(panel->step(), 1);
    EXPECT_EQ(panel->recordButton().getButtonText(), "Set maximum");
    tapInPanel(panel->recordButton());
    // Read before the wait below, because the panel closes itself after the second value and the
    // pointer must not be used after that.
    EXPECT_EQ(panel->step(), 2);
    ASSERT_TRUE(runUntil([this] { return page->calibrationViewController() == nullptr; }, 2.0));
    EXPECT_EQ(dornBox->calibratingInput(), -1);
}
