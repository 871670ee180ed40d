/*
 * Joins six reusable knobs, a sliced curve display and a reset button to thirty band parameters
 * whose ids are the band numbers 0 to 29. A knob's tag decides which band it stands for, so
 * turning a page means retagging the knobs and reading their values again. A touched slice arrives
 * in `onDisplayDidSelectBand`, which stores the page and then calls `showPage`; a page changed in
 * the model reaches `showPage` without the store. The stored page must be current by then, because
 * `updateSliders` takes the labels from it but the values from the tags.
 */
#include "ui/stomps/panels/StompTobrinSelkEQ30.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFaces.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"

#include <cmath>

namespace
{
constexpr int thirtyBandEq = 78;
constexpr int bands = TobrinSelkEQ30DisplayView::bands;

// The index is the band's parameter id, so the order matters: page 1 starts at index 6, "80".
constexpr const char* frequencyLabels[bands] = {
    "20",  "25",  "31.5", "40",  "50",   "63",   "80",    "100",  "125", "150", "200", "250", "315", "400", "500",
    "630", "800", "1k",   "1.25k", "1.6k", "2k", "2.5k", "3.15k", "4k", "5k",  "6.3k", "8k", "10k", "12.5k", "16k"};

// The layout, as fractions of the panel's width (sizes) and height (centres): the display across the top,
// the six band knobs under it with their labels, the level knob and the reset button, the footswitch.
constexpr float displayTop = 0.05f, displayHeight = 0.25f, displayInset = 0.06f;
constexpr float bandRow = 0.42f, bandSize = 0.13f, labelRow = 0.52f, labelHeight = 0.05f;
constexpr float controlRow = 0.66f, levelSize = 0.18f, resetSize = 0.12f;
constexpr float footRow = 0.86f, footSize = 0.22f, ledSize = 0.05f, ledRow = 0.76f;

std::unique_ptr<UXButton> makeFootswitch()
{
    auto footswitch = std::make_unique<UXSwitch>();
    footswitch->setImage(UXButton::State::normal, ImageStore::shared().imageNamed("StompFootswitch"));
    footswitch->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("StompFootswitchDown"));
    return footswitch;
}

// The side depends on the panel's width alone, so the result stays square on a panel of any shape.
// On a 300 by 500 panel, size 0.2 at 0.5, 0.5 gives a side of 60 centred on 150, 250.
juce::Rectangle<int> square(float size, float x, float y, juce::Rectangle<int> panel)
{
    const float width = float(panel.getWidth()), side = size * width;
    return juce::Rectangle<float>(side, side).withCentre({x * width, y * float(panel.getHeight())}).toNearestInt();
}
} // namespace

const char* StompTobrinSelkEQ30::frequencyLabel(int band)
{
    return band >= 0 && band < bands ? frequencyLabels[band] : "";
}

StompTobrinSelkEQ30::StompTobrinSelkEQ30()
{
    // The display keeps a plain pointer to its owner. It is a member of this panel, so the two
    // share one lifetime.
    eqDisplay.delegate = this;
}

void StompTobrinSelkEQ30::loadView()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::effects, thirtyBandEq})) addPanelImage(face->panel.image);
    addAndMakeVisible(eqDisplay);
    // The loop runs one past the page: positions 0 to 5 take the first page's band ids, and
    // position 6 becomes the level knob, whose tag never pages.
    for (int position = 0; position <= bandsPerPage; ++position)
    {
        UXKnob& control = own(std::make_unique<UXKnob>());
        control.setTag(position < bandsPerPage ? position : levelParameter);
        connect(control, &StompControllerBase::onKnob);
        knob[size_t(position)] = &control;
        addAndMakeVisible(control);
    }
    for (juce::Label& label : freqLabels)
    {
        label.setJustificationType(juce::Justification::centred);
        label.setFont(appFont(12.0f, true));
        label.setColour(juce::Label::textColourId, juce::Colours::white);
        label.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(label);
    }
    resetButton.onValueChanged = [this] { onReset(); };
    addAndMakeVisible(resetButton);
    UXButton& footswitch = own(makeFootswitch());
    footswitch.setTag(bypassParameter);
    connect(footswitch, &StompControllerBase::onButton);
    onOffSwitch = &footswitch;
    addAndMakeVisible(footswitch);
    auto& led = own(std::make_unique<juce::ImageComponent>());
    led.setImage(ImageStore::shared().imageNamed("StompLedOn").image);
    led.setInterceptsMouseClicks(false, false);
    onOffLed = &led;
    addAndMakeVisible(led);
    // Children added after the panel got its size have no bounds yet, and adding them does not
    // trigger a layout, so it is run here.
    resized();
}

void StompTobrinSelkEQ30::resized()
{
    StompControllerBase::resized();
    const auto bounds = getLocalBounds();
    const float width = float(bounds.getWidth()), height = float(bounds.getHeight());
    eqDisplay.setBounds(juce::Rectangle<float>(displayInset * width, displayTop * height,
                                               (1.0f - 2.0f * displayInset) * width, displayHeight * height)
                            .toNearestInt());
    // Each knob is centred in its own sixth of the inset width: 0.88 / 6 is about 0.147, which
    // puts the first centre near 0.133 and the last near 0.867.
    const float step = (1.0f - 2.0f * displayInset) / float(bandsPerPage);
    for (int position = 0; position < bandsPerPage; ++position)
    {
        const float x = displayInset + (float(position) + 0.5f) * step;
        // The knobs, the footswitch and its light are null until `loadView` makes them, and a
        // resize may come earlier.
        if (knob[size_t(position)]) knob[size_t(position)]->setBounds(square(bandSize, x, bandRow, bounds));
        freqLabels[size_t(position)].setBounds(juce::Rectangle<float>(step * width, labelHeight * height)
                                                   .withCentre({x * width, labelRow * height})
                                                   .toNearestInt());
    }
    if (knob[bandsPerPage]) knob[bandsPerPage]->setBounds(square(levelSize, 0.33f, controlRow, bounds));
    resetButton.setBounds(square(resetSize, 0.67f, controlRow, bounds));
    if (onOffSwitch) onOffSwitch->setBounds(square(footSize, 0.5f, footRow, bounds));
    if (onOffLed) onOffLed->setBounds(square(ledSize, 0.5f, ledRow, bounds));
}

int StompTobrinSelkEQ30::page() const
{
    const float stored = engineValue(pageParameter);
    // The fraction is dropped and the range held to 0 to 4, so a stored 9 gives the last page.
    return std::clamp(int(stored), 0, TobrinSelkEQ30DisplayView::pages - 1);
}

void StompTobrinSelkEQ30::onDisplayDidSelectBand(unsigned selected)
{
    // The number passed is a page, not a band id. It is stored first, since the refresh inside
    // `showPage` reads it back for the labels.
    write(pageParameter, float(selected));
    showPage(int(selected));
}

float StompTobrinSelkEQ30::onDisplayValueNeededForBand(unsigned band)
{
    // The display asks for this while it paints, once per band, so it should stay cheap and change
    // nothing.
    return engineValue(int(band));
}

void StompTobrinSelkEQ30::showPage(int shown)
{
    // Page 3 gives the knobs tags 18 to 23. They must be set before `updateSliders`, which looks
    // up values by tag.
    for (int position = 0; position < bandsPerPage; ++position)
        if (knob[size_t(position)]) knob[size_t(position)]->setTag(bandsPerPage * shown + position);
    updateSliders();
}

void StompTobrinSelkEQ30::updateSliders()
{
    const int shown = page();
    const SectionView view = modelParametersDelegate().section(engineSection());
    for (int position = 0; position < bandsPerPage; ++position)
    {
        freqLabels[size_t(position)].setText(frequencyLabel(position + bandsPerPage * shown),
                                             juce::dontSendNotification);
        UXKnob* band = knob[size_t(position)];
        if (!band) continue;
        band->setValue(view.value(ParamId(band->tag())));
        band->displayValueText = view.displayText(ParamId(band->tag()));
        // The tint belongs to the parameter, not the knob, so it is renewed whenever the knob may
        // stand for another band.
        tint(*band, band->tag());
        band->repaint();
    }
    eqDisplay.repaint();
}

void StompTobrinSelkEQ30::showBypass()
{
    const SectionView view = modelParametersDelegate().section(engineSection());
    // A bypass value of 0 means the effect runs. `setOn` does not redraw by itself; the
    // `selectSlice` after it does.
    eqDisplay.setOn(view.value(ParamId(bypassParameter)) == 0.0f);
    eqDisplay.selectSlice(unsigned(page()));
}

void StompTobrinSelkEQ30::engineValuesToControls()
{
    StompControllerBase::engineValuesToControls();
    showBypass();
    // Selecting the current page again retags and refreshes the knobs, and writes the page back in
    // its clamped whole form.
    onDisplayDidSelectBand(unsigned(page()));
}

void StompTobrinSelkEQ30::onButton(UXButton& control)
{
    StompControllerBase::onButton(control);
    if (control.tag() == bypassParameter) showBypass();
}

void StompTobrinSelkEQ30::onMidiGuiParameterChanged(int changed)
{
    StompControllerBase::onMidiGuiParameterChanged(changed);
    if (changed == bypassParameter) showBypass();
    // The page follows the model's: a preset, MIDI or another screen may turn it.
    if (changed == pageParameter && knob[0] && knob[0]->tag() != bandsPerPage * page())
    {
        eqDisplay.selectSlice(unsigned(page()));
        showPage(page());
    }
    eqDisplay.repaint();
}

void StompTobrinSelkEQ30::onMidiGuiParameterAutomated(int changed)
{
    StompControllerBase::onMidiGuiParameterAutomated(changed);
    // Refreshes all six knobs whichever parameter was automated, and redraws the curve with them.
    updateSliders();
}

void StompTobrinSelkEQ30::resetToDefaults(int reset)
{
    AppManager& core = modelParametersDelegate();
    core.apply(ParameterChange::set(parameter(reset), core.section(engineSection()).defaultValue(ParamId(reset))));
}

void StompTobrinSelkEQ30::onReset()
{
    // A change of the button's value to 0 resets nothing.
    if (!resetButton.value()) return;
    if (resetButton.holdStatus())
    {
        for (int band = 0; band < bands; ++band)
            resetToDefaults(band);
        resetToDefaults(levelParameter);
        return;
    }
    if (!knob[0] || !knob[bandsPerPage - 1]) return;
    // The shown page is taken from the tags, so the reset covers exactly the bands on the knobs:
    // on page 2, ids 12 to 17. The level is left alone.
    for (int band = knob[0]->tag(); band <= knob[bandsPerPage - 1]->tag(); ++band)
        resetToDefaults(band);
}
