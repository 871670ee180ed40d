/*
 * Draws a favourite's tile from two labels over a rounded background, with the colours derived
 * from the selected state in one place. The blink is a chain of fades, each started by the ending
 * of the one before, and it finishes by selecting the button.
 */
#include "ui/presets/FavoriteButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ViewAnimation.h"

namespace
{
constexpr float cornerRadius = 8.0f;
constexpr double blinkHalfSeconds = 0.3;
// Out and back in, twice.
constexpr int blinkSteps = 4;

void setUpLabel(juce::Label& label, float size)
{
    label.setFont(appFont(size, true));
    label.setJustificationType(juce::Justification::centred);
    // Clicks pass through the labels to the button itself, which the favourites strip relies on to
    // recognise the button under a press.
    label.setInterceptsMouseClicks(false, false);
    label.setBorderSize({});
}
} // namespace

FavoriteButton::FavoriteButton(juce::Rectangle<int> frame)
{
    setBounds(frame);
    setUpLabel(numberLabel, 32.0f);
    setUpLabel(titleLabel, 11.0f);
    addAndMakeVisible(numberLabel);
    addAndMakeVisible(titleLabel);
    // During construction this runs this class's own version, even for a derived button that
    // overrides it.
    selectionStateChanged();
}

void FavoriteButton::setTag(int tag)
{
    slot = tag;
    setComponentID("FavoriteButton" + juce::String(tag));
    // The label counts from one: tag 8 reads "09" and tag 9 reads "10".
    numberLabel.setText(juce::String(tag < 9 ? "0" : "") + juce::String(tag + 1), juce::dontSendNotification);
}

void FavoriteButton::setSelected(bool on)
{
    selected = on;
    selectionStateChanged();
}

void FavoriteButton::setTitle(const std::string& title)
{
    titleLabel.setText(title, juce::dontSendNotification);
}

void FavoriteButton::selectionStateChanged()
{
    background = selected ? juce::Colours::darkgrey : juce::Colours::lightgrey;
    const juce::Colour text = selected ? juce::Colours::white : labelGrey;
    numberLabel.setColour(juce::Label::textColourId, text);
    titleLabel.setColour(juce::Label::textColourId, text);
    repaint();
}

void FavoriteButton::blinkWithCompletion(std::function<void()> done)
{
    blinking = true;
    setAlpha(1.0f);
    blinkStep(0, std::move(done));
}

// Even steps fade out and odd ones fade in: 0 out, 1 in, 2 out, 3 in, and step 4 ends the blink
// after four fades of 0.3 s, 1.2 s in all.
void FavoriteButton::blinkStep(int step, std::function<void()> done)
{
    if (step == blinkSteps)
    {
        blinking = false;
        setAlpha(1.0f);
        setSelected(true);
        // Called last, when the button no longer counts as blinking and already shows selected.
        if (done) done();
        return;
    }
    animateViews({fadeMove(*this, step % 2 == 0 ? 0.0f : 1.0f)}, blinkHalfSeconds,
                 [this, step, done = std::move(done)]() mutable { blinkStep(step + 1, std::move(done)); });
}

void FavoriteButton::paint(juce::Graphics& g)
{
    g.setColour(background);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerRadius);
}

void FavoriteButton::resized()
{
    const float w = float(getWidth()), h = float(getHeight());
    // The two labels overlap a little: at a height of 100, the number spans 0 to 80 and the title
    // 70 to 90.
    numberLabel.setBounds(juce::Rectangle<float>(0.0f, 0.0f, w, 0.8f * h).toNearestInt());
    titleLabel.setBounds(juce::Rectangle<float>(0.0f, 0.7f * h, w, 0.2f * h).toNearestInt());
}
