/*
 * Lays a level slider and four buttons over one another on a shared centre and connects them to a
 * track item's properties. Touches arrive as onArcButtonTouchDown, which acts at once and does not
 * wait for the release, or as mixSliderMoved. updateMixViewControls goes the other way and copies
 * the item's values into the controls. The parameter button's selection decides which level
 * property the slider reads and writes.
 */
#include "ui/studio/screens/drums/DrumsMixView.h"

#include "daw/DawIdentifiers.h"
#include "ui/studio/manager/StudioManager.h"

namespace IDs = QN::DAW::IDs;

namespace
{
constexpr float backgroundStart = 137.5f, backgroundSize = 266.0f;
// The end lies past 360 so that the scale runs on through 0 degrees to 30; 90 lines over these
// 236.5 degrees stand about 2.6 degrees apart.
constexpr float sliderStart = 153.5f, sliderEnd = 390.0f;
constexpr int sliderLines = 90;
} // namespace

DrumsMixView::Radii DrumsMixView::radiiFor(bool smallPhoneScreen)
{
    return smallPhoneScreen ? Radii{71.0f, 113.0f} : Radii{87.0f, 141.0f};
}

DrumsMixView::DrumsMixView(bool smallPhoneScreen)
    : soloButton(smallPhoneScreen), exportButton(smallPhoneScreen), fxButton(smallPhoneScreen),
      muteButton(smallPhoneScreen)
{
    setComponentID("DrumsMixView");
    // The promise holds because paint fills the whole area with black.
    setOpaque(true);
    const auto radii = radiiFor(smallPhoneScreen);
    // The background reaches 2 points further in than the slider's ring, for example 85 against
    // 87.
    background.arc = {backgroundStart, backgroundSize, radii.inner - 2.0f, radii.outer};
    background.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(background);
    fxSlider.innerRadius = radii.inner;
    fxSlider.outerRadius = radii.outer;
    fxSlider.startAngle = sliderStart;
    fxSlider.endAngle = sliderEnd;
    fxSlider.linesCount = sliderLines;
    fxSlider.hiliteColor = juce::Colour::fromFloatRGBA(0.918f, 0.553f, 0.024f, 1.0f);
    fxSlider.disabledColor = juce::Colour::fromFloatRGBA(0.296f, 0.200f, 0.031f, 1.0f);
    fxSlider.setValue(0.5f);
    fxSlider.onValueChanged = [this] { mixSliderMoved(); };
    addAndMakeVisible(fxSlider);
    // The buttons are added after the slider and so lie in front of it. The slider has no hit test
    // of its own, so it receives what the buttons let through and ignores drags that begin off its
    // ring.
    for (VNMixButton* button : {static_cast<VNMixButton*>(&soloButton), static_cast<VNMixButton*>(&exportButton),
                                static_cast<VNMixButton*>(&fxButton), static_cast<VNMixButton*>(&muteButton)})
    {
        button->setDelegate(this);
        addAndMakeVisible(button);
    }
}

DrumsMixView::~DrumsMixView() = default;

void DrumsMixView::resized()
{
    for (auto* child : getChildren())
        child->setBounds(getLocalBounds());
    // This has to follow the new bounds, because the images and the label positions are worked out
    // from the current size.
    for (VNMixButton* button : {&background, static_cast<VNMixButton*>(&soloButton),
                                static_cast<VNMixButton*>(&exportButton), static_cast<VNMixButton*>(&fxButton),
                                static_cast<VNMixButton*>(&muteButton)})
        button->applyChanges();
}

void DrumsMixView::setTrack(QN::DAW::ProjectItem* item, StudioManager* manager)
{
    track = item;
    studio = manager;
    // With a null item the controls keep showing their last values.
    updateMixViewControls();
}

const juce::Identifier& DrumsMixView::selectedLevel() const
{
    switch (fxButton.getSelectedFx())
    {
        case 0: return IDs::volumeFader;
        case 1: return IDs::auxFader1;
        default: return IDs::auxFader2;
    }
}

void DrumsMixView::updateMixViewControls()
{
    if (track == nullptr) return;
    muteButton.setStatus(bool(track->getProperty(IDs::muteButton)));
    soloButton.setStatus(bool(track->getProperty(IDs::soloButton)));
    // setValue does not call onValueChanged, so loading a level does not write it back to the
    // item.
    fxSlider.setValue(float(double(track->getProperty(selectedLevel()))));
}

void DrumsMixView::mixSliderMoved()
{
    if (track != nullptr) track->setProperty(selectedLevel(), double(fxSlider.getValue()), false);
}

void DrumsMixView::toggle(VNMixButton& button, const juce::Identifier& property)
{
    // The button's own status is flipped and then stored, so the button and not the item decides
    // the new state. The caller has already made sure that there is a track.
    button.setStatus(!button.getStatus());
    track->setProperty(property, button.getStatus(), false);
}

void DrumsMixView::onArcButtonTouchDown(DrumsArcButton& button)
{
    if (track == nullptr) return;
    // The slider has to be loaded again here, since the selected parameter names the property it
    // stands for.
    if (&button == &fxButton) updateMixViewControls();
    else if (&button == &muteButton) toggle(muteButton, IDs::muteButton);
    else if (&button == &soloButton)
    {
        toggle(soloButton, IDs::soloButton);
        if (studio != nullptr) studio->soloButtonPressed();
    }
    else if (&button == &exportButton)
    {
        // The transport is stopped before onExport runs, so the handler starts with that call
        // already made.
        if (studio != nullptr) studio->stop();
        if (onExport) onExport(exportButton);
    }
}
