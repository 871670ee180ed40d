#include "ui/tools/tuners/KeenpitchSettingsViewController.h"

#include "platform/services/UserDefaults.h"
#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/tools/tuners/Click.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The settings as the tuner receives them.
struct TuningLog : KeenpitchTuning
{
    // One text per call, in call order, so a single vector comparison checks values, order and the
    // absence of extra pushes.
    std::vector<std::string> calls;
    void setTunerSensitivity(float s) override { calls.push_back("sensitivity " + juce::String(s, 2).toStdString()); }
    void setTunerReferenceValue(float hz) override { calls.push_back("reference " + juce::String(hz, 2).toStdString()); }
    void setTunerTemperament(int t) override { calls.push_back("temperament " + std::to_string(t)); }
    void setTunerRootKey(int k) override { calls.push_back("root " + std::to_string(k)); }
    void setTunerTransposition(int s) override { calls.push_back("transposition " + std::to_string(s)); }
    float getMeterInValue() const override { return 0.0f; }
};

struct Settings : TestFolder
{
    // Declared before the panel, so it is destroyed after the panel built on it.
    std::unique_ptr<Platform::UserDefaults> store;
    std::unique_ptr<KeenpitchSettingsViewController> panel;
    TuningLog tuner;

    void SetUp() override
    {
        TestFolder::SetUp();
        relaunch();
    }
    // A new panel over the file the last one wrote, as at the next launch.
    void relaunch()
    {
        // The panel goes before its store is replaced, and the store is synchronized before a new
        // one opens the same file. On the first call both pointers are null.
        panel.reset();
        if (store) store->synchronize();
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
        panel = std::make_unique<KeenpitchSettingsViewController>(*store);
        panel->setVisible(true);
        panel->setBounds(0, 0, 320, 568);
        // The log is attached before the reload, so the reload's pushes have somewhere to land.
        panel->setTuning(&tuner);
        panel->reloadSettings();
    }
    // Both endings must close the picker. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    void pick(juce::Button& opener, int row, bool done)
    {
        click(opener);
        ASSERT_TRUE(panel->isPickerShown());
        panel->pickerList().selectRow(row);
        click(done ? panel->pickerDoneButton() : panel->pickerCancelButton());
        EXPECT_FALSE(panel->isPickerShown());
    }
    // Calls the return-key handler directly, so no keyboard focus is needed.
    void enterReference(const juce::String& text)
    {
        panel->referenceField().setText(text, true);
        panel->referenceField().onReturnKey();
    }
};
} // namespace

// A first launch writes the defaults and pushes them to the tuner in order, and shows them.
TEST_F(Settings, TheFirstLaunchShowsAndPushesTheDefaults)
{
    EXPECT_EQ(tuner.calls, (std::vector<std::string>{"sensitivity 0.25", "reference 440.00", "temperament 0",
                                                      "root 3", "transposition 0"}));
    EXPECT_EQ(panel->getSettingsText(), "EQU(C)");
    EXPECT_EQ(panel->transpositionButton().getButtonText(), "C (0)");
    EXPECT_EQ(panel->referenceField().getText(), "440.00");
    // The label is 40 times the slider value: 0.25 gives +10, 0.5 gives +20 and 0.8 gives +32.
    EXPECT_EQ(panel->volumeText(), "+10");
    EXPECT_FALSE(panel->rootKeyButton().isEnabled()) << "the root key means nothing in equal temperament";
    click(panel->rootKeyButton());
    EXPECT_FALSE(panel->isPickerShown());
    EXPECT_EQ(store->integerForKey("keenPitch_rootKey"), 3);
    // The store keeps the picker row, while the tuner gets semitones, row minus 6: row 6 is 0 and
    // row 8 is +2.
    EXPECT_EQ(store->integerForKey("keenPitch_transposition"), 6);
    EXPECT_EQ(panel->inputMeter().litLeds(), 0);
}

// Each of the five settings, once changed, reaches the tuner and is read back at the next launch.
TEST_F(Settings, EverySettingPersistsAcrossLaunches)
{
    tuner.calls.clear();
    panel->sensitivitySlider().setValue(0.5, juce::sendNotificationSync);
    enterReference("442.5");
    // The temperament must leave equal first, because the root key button is disabled there and
    // its picker would not open.
    pick(panel->temperamentButton(), 1, true);
    pick(panel->rootKeyButton(), 0, true);
    pick(panel->transpositionButton(), 8, true);
    EXPECT_EQ(tuner.calls, (std::vector<std::string>{"sensitivity 0.50", "reference 442.50", "temperament 1",
                                                      "root 0", "transposition 2"}));
    EXPECT_EQ(panel->getSettingsText(), "T.D  PYT(A)");
    EXPECT_EQ(panel->transpositionButton().getButtonText(), "D (+2)");
    tuner.calls.clear();
    relaunch();
    EXPECT_FLOAT_EQ(panel->inputSensitivity(), 0.5f);
    EXPECT_FLOAT_EQ(panel->currentReference(), 442.5f);
    EXPECT_EQ(panel->currentTemperament(), 1);
    EXPECT_EQ(panel->currentRootKey(), 0);
    EXPECT_EQ(panel->currentTransposition(), 8);
    EXPECT_EQ(panel->referenceField().getText(), "442.50");
    EXPECT_EQ(panel->volumeText(), "+20");
    EXPECT_EQ(tuner.calls, (std::vector<std::string>{"sensitivity 0.50", "reference 442.50", "temperament 1",
                                                      "root 0", "transposition 2"}));
}

// Cancel leaves the tuner, the label and the summary on the value held when the picker opened.
TEST_F(Settings, CancelKeepsTheEarlierTemperament)
{
    pick(panel->temperamentButton(), 7, false);
    EXPECT_EQ(panel->currentTemperament(), 0);
    EXPECT_EQ(panel->temperamentButton().getButtonText(), "Equal");
    EXPECT_EQ(panel->getSettingsText(), "EQU(C)");
    // Startup ends with a transposition push, so a temperament at the end of the log shows that
    // cancelling sent the earlier value again.
    EXPECT_EQ(tuner.calls.back(), "temperament 0");
    // Cancel stores nothing, and the key is absent after a first launch too, so a missing key
    // reads as temperament 0.
    EXPECT_FALSE(store->objectForKey("keenPitch_temperament"));
    pick(panel->temperamentButton(), 7, true);
    EXPECT_EQ(panel->getSettingsText(), "KLN(C)");
    EXPECT_TRUE(panel->rootKeyButton().isEnabled());
    EXPECT_EQ(store->integerForKey("keenPitch_temperament"), 7);
}

// The reference field takes digits and the point; out-of-range or empty entries fall back to 440.
TEST_F(Settings, TheReferenceFallsBackTo440)
{
    const struct
    {
        const char* typed;
        const char* shown;
        float hz;
    } cases[] = {{"1000", "440.00", 440.0f}, {"442.5", "442.50", 442.5f}, {"0.5", "440.00", 440.0f},
                 {"", "440.00", 440.0f},     {"415", "415.00", 415.0f}};
    // The cases share one panel, so order matters: 0.5 comes after the accepted 442.5 and still
    // gives 440, which shows that a rejected entry does not restore the previous value.
    for (const auto& c : cases)
    {
        enterReference(c.typed);
        EXPECT_EQ(panel->referenceField().getText(), c.shown) << c.typed;
        EXPECT_FLOAT_EQ(float(store->doubleForKey("keenPitch_reference")), c.hz) << c.typed;
    }
    panel->referenceField().setText("");
    // Inserting at the caret passes through the field's input filter, which setText bypasses, so
    // the x is dropped here.
    panel->referenceField().insertTextAtCaret("44x1");
    EXPECT_EQ(panel->referenceField().getText(), "441") << "only digits and the point are typed";
}

// A double click on the slider returns it to 0.25 and saves that.
TEST_F(Settings, ADoubleClickResetsTheSensitivity)
{
    panel->sensitivitySlider().setValue(0.8, juce::sendNotificationSync);
    EXPECT_EQ(panel->volumeText(), "+32");
    auto& slider = panel->sensitivitySlider();
    const auto at = slider.getLocalBounds().getCentre().toFloat();
    slider.mouseDoubleClick(pointerAt(slider, at, 0.0, at, {}, 2));
    EXPECT_DOUBLE_EQ(slider.getValue(), 0.25);
    EXPECT_DOUBLE_EQ(store->doubleForKey("keenPitch_sensitivity"), 0.25);
}
