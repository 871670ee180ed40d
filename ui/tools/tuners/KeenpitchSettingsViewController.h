#pragma once

#include "ui/kit/SettingsMeter.h"
#include "ui/tools/tuners/KeenpitchTuning.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Platform
{
class UserDefaults;
}

// The precision tuner's settings panel: input sensitivity, the reference pitch of A4, the temperament with
// its root key and a display transposition. The five values live in the user defaults; sensitivity and
// reference reach the tuner as they change, the temperament, root key and transposition when their picker
// is confirmed (Cancel restores the value held when it opened). It also gives the short summary the other
// panels show. Main thread only.
class KeenpitchSettingsViewController : public juce::Component, private juce::Timer
{
public:
    static constexpr float defaultSensitivity = 0.25f;
    static constexpr float defaultReference = 440.0f;
    static constexpr int defaultRootKey = 3;       // C
    static constexpr int noTransposition = 6;      // the transposition row of no change
    enum class Picker { temperament, rootKey, transposition };

    explicit KeenpitchSettingsViewController(Platform::UserDefaults& defaults);
    ~KeenpitchSettingsViewController() override;

    // The screen the settings go to; reloadSettings pushes them once it is set.
    void setTuning(KeenpitchTuning* tuning) { target = tuning; }
    // Writes the missing defaults, reads all five and pushes them to the tuner.
    void reloadSettings();
    // "T.<name>  " when transposed, then the temperament's short name and the root key: "EQU(C)".
    juce::String getSettingsText() const;

    float inputSensitivity() const { return sensitivity; }
    float currentReference() const { return reference; }
    int currentTemperament() const { return temperament; }
    int currentRootKey() const { return rootKey; }
    int currentTransposition() const { return transposition; }

    // What a user sees and touches.
    juce::Slider& sensitivitySlider() { return slider; }
    juce::TextEditor& referenceField() { return referenceText; }
    juce::Button& temperamentButton() { return temperamentLabel; }
    juce::Button& rootKeyButton() { return rootKeyLabel; }
    juce::Button& transpositionButton() { return transpositionLabel; }
    juce::String volumeText() const { return volumeInLabel.getText(); }
    const SettingsMeter& inputMeter() const { return meterIn; }
    bool isPickerShown() const { return blocker.isVisible(); }
    juce::ListBox& pickerList();
    juce::Button& pickerDoneButton();
    juce::Button& pickerCancelButton();
    juce::String pickerTitle() const;

    // The rows of the lists, by index.
    static juce::StringArray temperamentNames();
    static juce::StringArray rootKeyNames();
    static juce::StringArray transpositionNames();

    void resized() override;
    void visibilityChanged() override;

private:
    class PickerOverlay;
    void timerCallback() override;
    void sensitivityTouched();
    void applyVolumeLabel();
    void referenceEdited();
    void displayPicker(Picker kind);
    void pickerDonePressed();
    void pickerCancelPressed();
    void hidePicker();
    void applyPicked(Picker kind, int value);
    void showValues();
    int& valueOf(Picker kind);

    Platform::UserDefaults& store;
    KeenpitchTuning* target = nullptr;
    float sensitivity = defaultSensitivity;
    float reference = defaultReference;
    int temperament = 0;
    int rootKey = defaultRootKey;
    int transposition = noTransposition;
    int lastValue = 0;
    Picker pickerType = Picker::temperament;

    juce::Label sensitivityCaption, referenceCaption;
    juce::Slider slider;
    SettingsMeter meterIn;
    juce::Label volumeInLabel;
    juce::TextEditor referenceText;
    juce::TextButton temperamentLabel, rootKeyLabel, transpositionLabel;
    juce::Component blocker;
    std::unique_ptr<PickerOverlay> picker;
};
