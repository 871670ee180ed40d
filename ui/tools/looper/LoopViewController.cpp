/*
 * Stacks a pad's layers and switches them by a single state number. setLoopState stores the state
 * and runs updateGui, which picks the artwork, the waveform's colour and the visible layers;
 * rebuildWaveform runs it too, once the waveform is placed. Gestures come in through callbacks
 * bound in the constructor and leave through the delegate, with the pad itself as an argument. A
 * tap does not change the state here: the owner answers it with setLoopState.
 */
#include "ui/tools/looper/LoopViewController.h"

#include "tools/looper/LoopState.h"
#include "ui/kit/ImageStore.h"
#include "ui/tools/looper/LoopViewControllerDelegate.h"

namespace TK = QN::ZRB::TK;

LoopViewController::LoopViewController(LoopViewControllerDelegate& d) : delegate(d)
{
    for (auto* image : {&baseImage, &glassImage})
    {
        image->setInterceptsMouseClicks(false, false);
        image->setImagePlacement(juce::RectanglePlacement::stretchToFit);
    }
    glassImage.setImage(ImageStore::shared().imageNamed("Looper_DiskGlass").image);
    addAndMakeVisible(baseImage);
    addAndMakeVisible(glassImage);
    // Children added later lie on top, so a visible fader or learn button gets the presses before
    // the main button. addChildComponent leaves them hidden until a state or a display call shows
    // them.
    addChildComponent(progressView);
    addChildComponent(counterView);
    addChildComponent(mainButton);
    addChildComponent(mixView);
    addChildComponent(midiView);
    mainButton.onTap = [this] { delegate.loopButtonPressedInLoop(*this); };
    mainButton.onPanEnded = [this](juce::Point<float> velocity) { panEnded(velocity); };
    mainButton.onLongPress = [this] { delegate.loopButtonLongPressedInLoop(*this); };
    mixView.onValueChange = [this] { delegate.loopVolumeChanged(mixView.value(), *this); };
    midiView.onPress = [this] { delegate.loopMidiButtonPressedInLoop(*this); };
    rebuildWaveform();
    setLoopState(TK::LoopStateEmpty);
}

// A fast upward swipe, with both overlays hidden, asks to clear the track.
void LoopViewController::panEnded(juce::Point<float> velocity)
{
    if (mixView.isVisible() || midiView.isVisible()) return;
    // Upwards is negative y: -1200 passes the -1000 limit, while -800 and any downward swipe do
    // not.
    if (velocity.y < swipeVelocity) delegate.loopButtonSwipedInLoop(*this);
}

void LoopViewController::setLoopState(int s)
{
    state = s;
    updateGui();
}

// The waveform below the glass, at 0.94 of the pad, centred.
void LoopViewController::rebuildWaveform()
{
    // On the first call the base is child 0 and the glass child 1, so the waveform goes in at 1
    // and pushes the glass to 2.
    addAndMakeVisible(waveform, getIndexOfChildComponent(&glassImage));
    const auto bounds = getLocalBounds().toFloat();
    waveform.setBounds(bounds.withSizeKeepingCentre(bounds.getWidth() * 0.94f, bounds.getHeight() * 0.94f)
                           .toNearestInt());
    updateGui();
}

void LoopViewController::setBaseImage(const std::string& name)
{
    baseName = name;
    baseImage.setImage(ImageStore::shared().imageNamed(name).image);
}

void LoopViewController::updateGui()
{
    const bool counting = state == TK::LoopStateCountIn;
    if (state == TK::LoopStateEmpty || counting) waveform.clear();
    // While hidden the button gets no mouse input, so an empty or counting pad reports no taps,
    // swipes or long presses.
    mainButton.setVisible(state != TK::LoopStateEmpty && !counting);
    progressView.setVisible(state == TK::LoopStateStopped || state == TK::LoopStatePlaying);
    if (state != TK::LoopStatePlaying) counterView.setVisible(counting);
    // Runs on each update while counting, so the counter goes back to its start until the next
    // progress arrives.
    if (counting) counterView.setProgress(0.0f);
    glassImage.setVisible(!counting);
    switch (state)
    {
    case TK::LoopStateEmpty: setBaseImage("Looper_DiskOff"); break;
    case TK::LoopStateReady:
        setBaseImage("Looper_DiskRec");
        waveform.setWaveformColor(juce::Colours::red);
        break;
    case TK::LoopStateCountIn: setBaseImage("Looper_DiskCounter"); break;
    case TK::LoopStateRecording:
        setBaseImage("Looper_DiskStop");
        waveform.setWaveformColor(juce::Colours::red);
        break;
    case TK::LoopStateStopped:
        setBaseImage("Looper_DiskPause");
        waveform.setWaveformColor(juce::Colours::darkgrey);
        break;
    case TK::LoopStatePlaying:
        setBaseImage("Looper_DiskPlay");
        waveform.setWaveformColor(juce::Colours::green);
        break;
    // A state without a case keeps the artwork and colour it had.
    default: break;
    }
}

void LoopViewController::resized()
{
    const auto bounds = getLocalBounds();
    baseImage.setBounds(bounds);
    glassImage.setBounds(bounds);
    progressView.setBounds(bounds);
    counterView.setBounds(bounds);
    mainButton.setBounds(bounds);
    mixView.setBounds(bounds.reduced(10));
    midiView.setBounds(bounds.reduced(10));
    // The waveform's bounds derive from the pad's size, which was still zero at the constructor's
    // call.
    rebuildWaveform();
}
