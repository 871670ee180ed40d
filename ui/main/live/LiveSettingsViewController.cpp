/*
 * Turns clicks and drags on two columns of controls into writes to the integration's settings
 * model, then redraws the controls from that model, so what is shown comes from the model and not
 * from the gesture. Live pedal values arrive separately, by notification, and go straight to the
 * sliders. A calibration panel is laid over the dimmed page, and the pointer to it doubles as the
 * state flag: while it is set, further presses are ignored and the mode buttons' alpha is left to
 * the fades. Closing can start from the panel, from hiding or from a hierarchy change, and meets
 * in closeCalibration().
 */
#include "ui/main/live/LiveSettingsViewController.h"

#include "controllers/TrelkDornBoxIntegration.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ViewAnimation.h"
#include "ui/main/live/LiveColours.h"

#include <cmath>

namespace
{
namespace names = Platform::Notifications::DornBox;
using Input = TrelkDornBoxSettingsModel::Input;

// Without an integration this yields a default Input, so the update methods need no null check of
// their own.
Input settingsOf(TrelkDornBoxIntegration* dornBox, int number)
{
    return dornBox ? dornBox->settingsModel().input(number) : Input{};
}
} // namespace

LiveSettingsViewController::InputControls::InputControls(int controlTag)
{
    for (juce::Button* button :
         {&typeSwitch, &typePedal, &modeLatch, &modeMom, &rangeMin, &rangeMax, &calibrate})
        button->setComponentID(juce::String(controlTag));
    title.setText("Input " + juce::String(controlTag), juce::dontSendNotification);
    rangeTitle.setText("Range", juce::dontSendNotification);
}

LiveSettingsViewController::LiveSettingsViewController(TrelkDornBoxIntegration* integration, Idiom shownIdiom)
    : dornBox(integration), idiom(shownIdiom)
{
    // Inputs are numbered from 0 in the code and the model calls, while tags and titles count from
    // 1: number 0 becomes "Input 1".
    for (int number = 0; number < int(inputs.size()); ++number)
    {
        inputs[size_t(number)] = std::make_unique<InputControls>(number + 1);
        wire(*inputs[size_t(number)], number);
    }
    // Registered after the loop because the callback dereferences the inputs. An index of 0, or a
    // missing one, moves the first slider; any other value moves the second.
    observers.observe(names::extPedalValueChanged,
                      [this](const Platform::Notification& n)
                      {
                          input(n.userInfo.get(names::switchIndex, 0) == 0 ? 0 : 1)
                              .slider.setValue(float(n.userInfo.get(names::value, 0.0)));
                      });
    updateGUI();
}

LiveSettingsViewController::~LiveSettingsViewController()
{
    // A page destroyed with its panel still up has to end the calibration itself, as the delayed
    // part of closeCalibration() does nothing once the page is gone.
    if (calibration && dornBox) dornBox->stopCalibration();
}

void LiveSettingsViewController::wire(InputControls& controls, int number)
{
    const auto settings = [this] { return dornBox ? &dornBox->settingsModel() : nullptr; };
    // Wraps a model setter into a click handler. The model is looked up at the click, and the
    // buttons are reread afterwards even if nothing was written, so both halves of a pair show the
    // stored choice.
    const auto change = [this, settings](auto set)
    {
        return [this, settings, set]
        {
            if (TrelkDornBoxSettingsModel* model = settings()) set(*model);
            updateButtons();
        };
    };
    controls.typeSwitch.onClick =
        change([number](TrelkDornBoxSettingsModel& m) { m.setType(number, false); });
    controls.typePedal.onClick = change([number](TrelkDornBoxSettingsModel& m) { m.setType(number, true); });
    controls.modeLatch.onClick = change([number](TrelkDornBoxSettingsModel& m) { m.setMode(number, false); });
    controls.modeMom.onClick = change([number](TrelkDornBoxSettingsModel& m) { m.setMode(number, true); });
    controls.minPan.onPan = [this, number](const PanRecogniser::Pan& pan)
    { rangeDragged(number, false, pan); };
    controls.maxPan.onPan = [this, number](const PanRecogniser::Pan& pan)
    { rangeDragged(number, true, pan); };
    controls.calibrate.onClick = [this, number] { calibratePressed(number); };
    // A selected kind or mode is lit in the widgets' colour.
    for (juce::Button* choice :
         {&controls.typeSwitch, &controls.typePedal, &controls.modeLatch, &controls.modeMom})
    {
        // The colour is read once, while the page is being built.
        choice->setColour(juce::TextButton::buttonOnColourId,
                          juceColour(AppManager::preferredWidgetsColor()));
        choice->setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    }
    for (juce::Label* label : {&controls.title, &controls.rangeTitle})
    {
        label->setFont(appFont(idiom == Idiom::tablet ? 20.0f : 12.0f, true));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setJustificationType(juce::Justification::centredLeft);
    }
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             &controls.title, &controls.typeSwitch, &controls.typePedal, &controls.modeLatch,
             &controls.modeMom, &controls.rangeTitle, &controls.rangeMin, &controls.rangeMax,
             &controls.slider, &controls.calibrate})
        addAndMakeVisible(*part);
}

void LiveSettingsViewController::updateGUI()
{
    updateButtons();
    updateRangeButtons();
}

void LiveSettingsViewController::updateButtons()
{
    for (int number = 0; number < int(inputs.size()); ++number)
    {
        InputControls& controls = input(number);
        const Input in = settingsOf(dornBox, number);
        // Set without notification, since a notified toggle counts as a click and would run the
        // handler that writes to the model.
        controls.typeSwitch.setToggleState(!in.pedal, juce::dontSendNotification);
        controls.typePedal.setToggleState(in.pedal, juce::dontSendNotification);
        controls.modeLatch.setToggleState(!in.momentary, juce::dontSendNotification);
        controls.modeMom.setToggleState(in.momentary, juce::dontSendNotification);
        for (juce::Button* mode : {&controls.modeLatch, &controls.modeMom})
        {
            mode->setEnabled(!in.pedal);
            // While a panel exists, fading out included, the mode buttons' alpha belongs to the
            // running fades; restoreAlphas() then picks 1 or 0.4 from the toggle states set above.
            if (!calibration) mode->setAlpha(in.pedal ? disabledAlpha : 1.0f);
        }
    }
}

void LiveSettingsViewController::updateRangeButtons()
{
    for (int number = 0; number < int(inputs.size()); ++number)
    {
        const Input in = settingsOf(dornBox, number);
        input(number).rangeMin.setButtonText(juce::String(in.minOutputValue));
        input(number).rangeMax.setButtonText(juce::String(in.maxOutputValue));
    }
}

// 2 points of drag per percent, up to raise it, from the value the drag began with.
void LiveSettingsViewController::rangeDragged(int number, bool maximum, const PanRecogniser::Pan& pan)
{
    const Input in = settingsOf(dornBox, number);
    if (pan.phase == PanRecogniser::Phase::began)
    {
        // The start value is kept for the whole drag because the translation is measured from
        // where the drag began; adding it to the current value would count earlier movement again.
        lastRangeValue = maximum ? in.maxOutputValue : in.minOutputValue;
        return;
    }
    // Up is negative y, hence the negative factor. From 50, a drag of 30 points up gives 50 + 15 =
    // 65, and 3 points up gives 51.5, cut to 51. From 90, 40 points up gives 110, clamped to 100,
    // and the value drops again only once the drag is back under 20 points.
    const auto moved = int64_t(std::trunc(double(lastRangeValue) + double(pan.translation.y) * -0.5));
    const int64_t value = std::clamp<int64_t>(moved, 0, 100);
    if (dornBox)
    {
        TrelkDornBoxSettingsModel& model = dornBox->settingsModel();
        maximum ? model.setMaxOutputValue(number, value) : model.setMinOutputValue(number, value);
    }
    updateRangeButtons();
}

void LiveSettingsViewController::calibratePressed(int number)
{
    // The pointer stays set until the closing fade ends, so a press during that fade opens
    // nothing.
    if (calibration) return;
    // Dimming runs before the panel is added, which keeps the panel out of this loop.
    for (juce::Component* child : getChildren())
        animateAlpha(*child, dimmedAlpha, fadeMs);
    const int cc = number == 0 ? firstInputCalibrationControl : secondInputCalibrationControl;
    calibration = std::make_unique<LiveCalibrationViewController>(cc, idiom);
    // Remembered so that parentHierarchyChanged() can tell a real move from other hierarchy
    // changes.
    calibrationRoot = getTopLevelComponent();
    calibration->dornBox = dornBox;
    calibration->delegate = this;
    calibration->setCentrePosition(getLocalBounds().getCentre());
    calibration->setAlpha(0.0f);
    addAndMakeVisible(*calibration);
    animateAlpha(*calibration, 1.0f, fadeMs);
    if (dornBox) dornBox->startCalibration(cc);
}

void LiveSettingsViewController::calibrationViewControllerDidClose(LiveCalibrationViewController& panel)
{
    if (&panel == calibration.get()) closeCalibration();
}

void LiveSettingsViewController::closeCalibration()
{
    if (!calibration || calibrationClosing) return;
    calibrationClosing = true;
    animateAlpha(*calibration, 0.0f, fadeMs);
    // The panel outlives its fade, and is not deleted inside its own call when it is the one
    // reporting the close. The safe pointer covers a page destroyed before the delay runs out.
    juce::Timer::callAfterDelay(fadeMs,
                                [self = SafePointer<LiveSettingsViewController>(this)]
                                {
                                    if (!self) return;
                                    self->calibration.reset();
                                    self->calibrationClosing = false;
                                });
    // Calibration ends at once, without waiting for the fade.
    if (dornBox) dornBox->stopCalibration();
    restoreAlphas(fadeMs);
}

void LiveSettingsViewController::restoreAlphas(int ms)
{
    // The closing panel is skipped because it is fading to 0. The mode buttons are then asked for
    // again, as those of a pedal must end at 0.4 and not at 1.
    for (juce::Component* child : getChildren())
        if (child != calibration.get()) animateAlpha(*child, 1.0f, ms);
    for (int number = 0; number < int(inputs.size()); ++number)
        for (juce::Button* mode : {&input(number).modeLatch, &input(number).modeMom})
            animateAlpha(*mode, input(number).typeSwitch.getToggleState() ? 1.0f : disabledAlpha, ms);
}

void LiveSettingsViewController::visibilityChanged()
{
    // Kinds, modes and ranges are not observed, so showing the page is the moment to pick up
    // changes made elsewhere.
    if (isVisible())
        updateGUI();
    else
        closeCalibration();
}

// Taking the page, or a screen that holds it, out of the hierarchy the panel opened in leaves the page.
void LiveSettingsViewController::parentHierarchyChanged()
{
    // Before a first panel the stored root is null and this condition holds, but
    // closeCalibration() returns at once when there is no panel.
    if (!getParentComponent() || getTopLevelComponent() != calibrationRoot) closeCalibration();
}

void LiveSettingsViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(20, 20, 20));
}

void LiveSettingsViewController::resized()
{
    const int margin = idiom == Idiom::tablet ? 24 : 8;
    const int row = idiom == Idiom::tablet ? 56 : 24;
    const int spacing = idiom == Idiom::tablet ? 12 : 4;
    juce::Rectangle<int> area = getLocalBounds().reduced(margin);
    // The gap between the columns equals the margin: on the phone a width of 400 leaves 384, so
    // two columns of 188 with 8 between them.
    const int columnWidth = (area.getWidth() - margin) / 2;
    for (int number = 0; number < int(inputs.size()); ++number)
    {
        InputControls& c = input(number);
        juce::Rectangle<int> column =
            number == 0 ? area.removeFromLeft(columnWidth) : area.removeFromRight(columnWidth);
        // Takes the next row off the column, so the order of the calls below is the order on
        // screen. Half the spacing is trimmed from both sides of a button, which leaves one full
        // spacing between the two.
        const auto pair = [&](juce::Component& left, juce::Component& right)
        {
            juce::Rectangle<int> line = column.removeFromTop(row);
            column.removeFromTop(spacing);
            left.setBounds(line.removeFromLeft(line.getWidth() / 2).reduced(spacing / 2, 0));
            right.setBounds(line.reduced(spacing / 2, 0));
        };
        c.title.setBounds(column.removeFromTop(row));
        pair(c.typeSwitch, c.typePedal);
        pair(c.modeLatch, c.modeMom);
        c.rangeTitle.setBounds(column.removeFromTop(row / 2));
        pair(c.rangeMin, c.rangeMax);
        c.slider.setBounds(column.removeFromTop(row / 2).reduced(spacing / 2, 0));
        column.removeFromTop(spacing);
        c.calibrate.setBounds(column.removeFromTop(row).reduced(spacing / 2, 0));
    }
    if (calibration) calibration->setCentrePosition(getLocalBounds().getCentre());
}
