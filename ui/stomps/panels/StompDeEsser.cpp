/*
 * Polls the engine's gain on a JUCE timer and draws it as a bar, while two digit labels turn
 * parameter values into words. `loadView` builds the views and `viewDidLoad` opens the polling by
 * setting `linked`, which `removeObservers` clears again. In between, `followBypass` decides from
 * `linked` and the footswitch whether the timer runs, so a refresh or a bypass report ends there.
 */
#include "ui/stomps/panels/StompDeEsser.h"

#include "app/core/AppManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXDigitLabel.h"
#include "ui/main/controls/UXLeftLevel.h"

StompDeEsser::~StompDeEsser()
{
    stopTimer();
}

// The value falls into bands: 0 and 0.5 give SOFT, 0.75 gives MED, 1 and above give HARD.
const char* StompDeEsser::modeText(float value)
{
    if (value <= 0.5f) return "SOFT";
    return value < 1.0f ? "MED" : "HARD";
}

const char* StompDeEsser::typeText(float value)
{
    // The comparison is exact: 0.01 already reads FEMALE.
    return value == 0.0f ? "MALE" : "FEMALE";
}

void StompDeEsser::loadView()
{
    SelectorStompPanel::loadView();
    auto& images = ImageStore::shared();
    reductionBar = &own(std::make_unique<UXLeftLevel>());
    reductionBar->setLevelImages(images.imageNamed("LevelStep"), images.imageNamed("LevelStrip"));
    reductionBar->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*reductionBar);
    place(*reductionBar, 0.5f, 0.58f, 0.7f, 0.08f);
    const auto label = [this](float y) {
        UXDigitLabel& made = own(std::make_unique<UXDigitLabel>());
        addAndMakeVisible(made);
        place(made, 0.5f, y, 0.6f, 0.1f);
        return &made;
    };
    modeLabel = label(0.08f);
    typeLabel = label(0.18f);
}

void StompDeEsser::viewDidLoad()
{
    SelectorStompPanel::viewDidLoad();
    // Set before `followBypass`, which would otherwise stop the timer instead of starting it.
    linked = true;
    followBypass();
}

void StompDeEsser::engineValuesToControls()
{
    if (modeLabel) modeLabel->setDigitImagePrefix(digitPrefix);
    if (typeLabel) typeLabel->setDigitImagePrefix(digitPrefix);
    SelectorStompPanel::engineValuesToControls();
    updateLabels();
    followBypass();
}

void StompDeEsser::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId == mode || parameterId == type) updateLabels();
    if (!onOffSwitch || parameterId != onOffSwitch->tag()) return;
    followBypass();
    if (reductionBar) reductionBar->setVisible(!bypassed());
}

void StompDeEsser::removeObservers()
{
    SelectorStompPanel::removeObservers();
    // Cleared first, so that a later refresh or bypass report cannot restart the timer through
    // `followBypass`.
    linked = false;
    stopTimer();
}

bool StompDeEsser::bypassed() const
{
    // A panel without a footswitch counts as running.
    return onOffSwitch && onOffSwitch->value() != 0.0f;
}

void StompDeEsser::followBypass()
{
    if (linked && !bypassed())
        startTimerHz(pollsPerSecond);
    else
        stopTimer();
}

void StompDeEsser::timerCallback()
{
    updateDeEssingLevel();
}

void StompDeEsser::updateDeEssingLevel()
{
    const float gain = modelParametersDelegate().section(engineSection()).runtimeValue(0);
    // A gain of 0.25 sets the bar to 0.75, and a gain of 1 (no reduction) empties it.
    if (gain != 0.0f && reductionBar) reductionBar->setValue(1.0f - gain);
}

void StompDeEsser::updateLabels()
{
    if (modeLabel) modeLabel->setText(modeText(engineValue(mode)));
    if (typeLabel) typeLabel->setText(typeText(engineValue(type)));
}
