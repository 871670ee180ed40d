#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PanRecogniser.h"
#include "ui/main/live/BoardControlSlider.h"
#include "ui/main/live/LiveCalibrationDelegate.h"
#include "ui/main/live/LiveCalibrationViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class TrelkDornBoxIntegration;

// The live screen's page of the foot-controller interface's two external inputs: per input its kind
// (switch or pedal), the switch's mode (latching or momentary; usable only for a switch, dimmed to 0.4
// otherwise), the pedal's output range (minimum and maximum in percent, dragged up or down at 2 points per
// step within 0 to 100, each independent of the other), its live value and a calibrate button that opens
// the calibration panel over the dimmed page. Reads and writes the integration's settings model. The
// controls of input 1 carry tag 1, those of input 2 tag 2. Hiding the page, or taking it or a screen that
// holds it out of its parent, closes an open panel. Main thread only.
class LiveSettingsViewController : public juce::Component, public LiveCalibrationDelegate
{
public:
    static constexpr int fadeMs = 300;
    static constexpr float disabledAlpha = 0.4f;
    static constexpr float dimmedAlpha = 0.2f;
    static constexpr int firstInputCalibrationControl = 12;
    static constexpr int secondInputCalibrationControl = 13;

    struct InputControls
    {
        explicit InputControls(int tag);
        juce::TextButton typeSwitch{"Switch"}, typePedal{"Pedal"}, modeLatch{"Latch"}, modeMom{"Mom."},
            rangeMin, rangeMax, calibrate{"Calibrate"};
        BoardControlSlider slider;
        juce::Label title, rangeTitle;
        PanRecogniser minPan{rangeMin}, maxPan{rangeMax};
    };

    // The integration may be null: the page then shows the defaults and changes nothing.
    LiveSettingsViewController(TrelkDornBoxIntegration* dornBox, Idiom idiom);
    ~LiveSettingsViewController() override;

    InputControls& input(int number) { return *inputs[size_t(number)]; }
    LiveCalibrationViewController* calibrationViewController() { return calibration.get(); }

    void updateButtons();
    void updateRangeButtons();
    void updateGUI();
    void calibrationViewControllerDidClose(LiveCalibrationViewController& panel) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void wire(InputControls& controls, int number);
    void rangeDragged(int number, bool maximum, const PanRecogniser::Pan& pan);
    void calibratePressed(int number);
    void closeCalibration();
    void restoreAlphas(int ms);

    TrelkDornBoxIntegration* dornBox;
    Idiom idiom;
    std::array<std::unique_ptr<InputControls>, 2> inputs;
    std::unique_ptr<LiveCalibrationViewController> calibration;
    bool calibrationClosing = false;
    // The root of the hierarchy the page was in when the panel opened.
    SafePointer<juce::Component> calibrationRoot;
    int64_t lastRangeValue = 0;
    Platform::ScopedObservers observers;
};
