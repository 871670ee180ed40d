/*
 * Stacks three layers of equal size, the wedge, the glass picture and the digit, and drives the
 * wedge and the digit from one progress value. Clicks pass through to what lies beneath.
 */
#include "ui/tools/looper/LoopCounterView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"

#include <algorithm>

LoopCounterView::LoopCounterView()
{
    setInterceptsMouseClicks(false, false);
    glassImage.setImage(ImageStore::shared().imageNamed("Looper_DiskCounterGlass").image);
    glassImage.setInterceptsMouseClicks(false, false);
    label.setFont(appFont(72.0f, true));
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setJustificationType(juce::Justification::centred);
    label.setInterceptsMouseClicks(false, false);
    // The order sets the stacking: the glass covers the wedge and the digit stays on top.
    addAndMakeVisible(progressView);
    addAndMakeVisible(glassImage);
    addAndMakeVisible(label);
    setProgress(0.0f);
}

// The digit is 4 up to a quarter of the count-in, then 3, 2 and 1 as the beats pass.
void LoopCounterView::setProgress(float x)
{
    value = std::clamp(x, 0.0f, 1.0f);
    progressView.setProgress(x);
    // The cast cuts the fraction: 0.25 gives 4, 0.3 gives 3.8 and so 3, and 1 gives 1.
    label.setText(juce::String(int(std::min(5.0f - 4.0f * x, 4.0f))), juce::dontSendNotification);
}

void LoopCounterView::resized()
{
    progressView.setBounds(getLocalBounds());
    glassImage.setBounds(getLocalBounds());
    label.setBounds(getLocalBounds());
}
