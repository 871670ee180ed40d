/*
 * Shows a box with texts, a bar and a cancel button over a host view, and passes timer ticks and
 * cancel presses to a delegate. The setters store what paint() draws and ask for a repaint, so the
 * delegate can call them from its tick. runInView() attaches the panel and starts the timer;
 * close() undoes both and forgets the delegate, and the texts stay for the next run.
 */
#include "ui/kit/ModalProgressPanel.h"

#include "ui/kit/AppFont.h"

namespace
{
const juce::Colour dimming = juce::Colours::black.withAlpha(0.6f);
const juce::Colour boxColour{0xff2a2a2a};
constexpr int boxWidth = 300, boxHeight = 300, barHeight = 6;
} // namespace

ModalProgressPanel& ModalProgressPanel::shared()
{
    // Made at the first call. JUCE deletes it at shutdown through DeletedAtShutdown, and the
    // destructor clears the pointer, so existing() then answers null.
    if (instance == nullptr) instance = new ModalProgressPanel();
    return *instance;
}

ModalProgressPanel::ModalProgressPanel()
{
    setComponentID("ModalProgressPanel");
    cancel.onClick = [this] { cancelPressed(); };
    addAndMakeVisible(cancel);
}

ModalProgressPanel::~ModalProgressPanel()
{
    stopTimer();
    if (auto* parent = getParentComponent()) parent->removeChildComponent(this);
    instance = nullptr;
}

void ModalProgressPanel::runInView(juce::Component& view, ModalProgressPanelDelegate* owner)
{
    delegate = owner;
    shownProgress = 0.0f;
    // A run that ended by a cancel left the button disabled.
    cancel.setEnabled(true);
    setBounds(view.getLocalBounds());
    view.addAndMakeVisible(this);
    toFront(false);
    startTimer(tickMs);
    repaint();
}

void ModalProgressPanel::close()
{
    stopTimer();
    delegate = nullptr;
    if (auto* parent = getParentComponent()) parent->removeChildComponent(this);
}

void ModalProgressPanel::timerCallback()
{
    // The delegate may close the panel from inside this call; nothing here is touched after it.
    if (delegate) delegate->onProgressPanelTick();
}

void ModalProgressPanel::cancelPressed()
{
    // A refusal returns before the button is disabled, so the musician can press it again later.
    if (delegate && !delegate->onProgressPanelCanCancel()) return;
    // Disabled before the delegate is told: if the delegate starts a new run from the callback,
    // the button that runInView() enables stays enabled.
    cancel.setEnabled(false);
    if (delegate) delegate->onProgressPanelCancelled();
}

void ModalProgressPanel::setTitle(const std::string& text)
{
    titleText = text;
    repaint();
}

void ModalProgressPanel::setDescription(const std::string& text)
{
    descriptionText = text;
    repaint();
}

void ModalProgressPanel::setCancelInfo(const std::string& text)
{
    cancelInfoText = text;
    repaint();
}

void ModalProgressPanel::setCancelButton(const std::string& text)
{
    cancel.setButtonText(text);
}

void ModalProgressPanel::setOperation(const std::string& text)
{
    operationText = text;
    repaint();
}

void ModalProgressPanel::setProgress(float progress)
{
    // Keeps the fill inside its track: 1.2 is stored as 1.0.
    shownProgress = juce::jlimit(0.0f, 1.0f, progress);
    repaint();
}

void ModalProgressPanel::setProgressBarBackgroundColor(juce::Colour colour)
{
    barTrack = colour;
    repaint();
}

void ModalProgressPanel::setProgressBarColor(juce::Colour colour)
{
    barFill = colour;
    repaint();
}

juce::Rectangle<int> ModalProgressPanel::boxBounds() const
{
    // At least 8 points stay free on each side: a view 280 wide gets a box of 264, one 400 wide
    // the full 300.
    return getLocalBounds().withSizeKeepingCentre(juce::jmin(boxWidth, getWidth() - 16),
                                                  juce::jmin(boxHeight, getHeight() - 16));
}

void ModalProgressPanel::paint(juce::Graphics& g)
{
    g.fillAll(dimming);
    const auto box = boxBounds();
    g.setColour(boxColour);
    g.fillRoundedRectangle(box.toFloat(), 8.0f);
    // Each removeFromTop() below cuts a strip off what is left, so the order of the calls is the
    // order on screen. In a full-size box the strips take 212 of the 276 points, which leaves 26
    // above the button's strip.
    auto area = box.reduced(12);
    g.setColour(juce::Colours::white);
    g.setFont(appFont(17.0f, true));
    g.drawText(titleText, area.removeFromTop(24), juce::Justification::centred, true);
    g.setFont(appFont(12.0f));
    g.setColour(juce::Colours::lightgrey);
    g.drawFittedText(descriptionText, area.removeFromTop(110), juce::Justification::centredTop, 9);
    g.drawText(operationText, area.removeFromTop(20), juce::Justification::centred, true);
    // The strip is 14 high and the bar 6, so 4 points stay free above and below it.
    const auto bar = area.removeFromTop(barHeight + 8).withSizeKeepingCentre(area.getWidth(), barHeight).toFloat();
    g.setColour(barTrack);
    g.fillRoundedRectangle(bar, 3.0f);
    g.setColour(barFill);
    g.fillRoundedRectangle(bar.withWidth(bar.getWidth() * shownProgress), 3.0f);
    g.setColour(juce::Colours::lightgrey);
    g.drawFittedText(cancelInfoText, area.removeFromTop(44), juce::Justification::centred, 3);
}

void ModalProgressPanel::resized()
{
    // In a full-size box the button is 180 by 34; its strip must stay clear of what paint() draws
    // from the top.
    cancel.setBounds(boxBounds().removeFromBottom(50).reduced(60, 8));
}
