/*
 * Shows one drum pattern as three stacked captions taken from its name, with an optional cymbal
 * picture below them. The labels themselves hold the captions, and the cymbal's visibility is
 * worked out again whenever the labels are hidden or shown or the mark is switched. The panel
 * reports its drags through onDrag and replays a plain click on its parent.
 */
#include "ui/studio/screens/lanes/DrumFillView.h"

#include "drums/DrumRests.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"

namespace
{
const juce::Colour captionColour{203, 203, 205};
constexpr int labelHeight = 12;
// The rows are 12 high but 11 apart, so neighbours overlap by a point. The last ends at 44, above
// the cymbal centred at 54, whatever the panel's height.
constexpr int labelTops[] = {10, 21, 32};
constexpr int cymbalCentreY = 54;

// "2MainA" gives "MAIN A"; "1Intro" and "8Outro" stay whole words.
juce::String roleCaption(const juce::String& part)
{
    const auto word = part.toUpperCase().substring(1);
    // Without this test "INTRO" would come out as "INTR O", and a single letter would gain a
    // leading space.
    if (word == "INTRO" || word == "OUTRO" || word.length() < 2) return word;
    return word.dropLastCharacters(1) + " " + word.getLastCharacters(1);
}
} // namespace

// Splits the name at underscores into style, groove and loop: "Funk_Groove_2MainA" gives "FUNK",
// "G" and "MAIN A". A name with fewer parts leaves the remaining captions empty, and parts after
// the third are ignored.
DrumFillView::Captions DrumFillView::captionsFor(const juce::String& patternName)
{
    juce::StringArray parts;
    parts.addTokens(patternName, "_", {});
    while (parts.size() < 3)
        parts.add({});
    Captions captions{parts[0].toUpperCase(), parts[1].substring(0, 1).toUpperCase(), roleCaption(parts[2])};
    // DrumRests is given the finished captions, upper-cased and with the loop already spaced, not
    // the raw parts of the name. A rest shows no groove.
    if (DrumRests::isStyleRests(captions.style.toStdString()))
    {
        captions.groove = {};
        captions.loop = juce::String(DrumRests::fillPatternNameForRest(captions.loop.toStdString())).toUpperCase();
    }
    return captions;
}

DrumFillView::DrumFillView()
{
    for (auto* label : {&styleLabel, &grooveLabel, &loopLabel})
    {
        label->setFont(appFont(10.0f, true));
        label->setJustificationType(juce::Justification::centred);
        label->setBorderSize({});
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(label);
    }
    cymbalImage.setInterceptsMouseClicks(false, false);
    addChildComponent(cymbalImage);
    // Gives the labels their first colour and loads the first cymbal image, which nothing else in
    // the constructor does.
    setHighlighted(false);
}

void DrumFillView::setCaptions(const Captions& captions)
{
    styleLabel.setText(captions.style, juce::dontSendNotification);
    grooveLabel.setText(captions.groove, juce::dontSendNotification);
    loopLabel.setText(captions.loop, juce::dontSendNotification);
}

DrumFillView::Captions DrumFillView::captions() const
{
    return {styleLabel.getText(), grooveLabel.getText(), loopLabel.getText()};
}

void DrumFillView::setHighlighted(bool on)
{
    highlighted = on;
    for (auto* label : {&styleLabel, &grooveLabel, &loopLabel})
        label->setColour(juce::Label::textColourId, on ? juce::Colours::black : captionColour);
    const auto image = ImageStore::shared().imageNamed(on ? cymbalOn : cymbalOff);
    cymbalImage.setImage(image.image);
    cymbalSize = image.pointBounds();
    // The two cymbal images may differ in size, so the picture is centred again after a change.
    resized();
}

void DrumFillView::hideLabels(bool hide)
{
    for (auto* label : {&styleLabel, &grooveLabel, &loopLabel})
        label->setVisible(!hide);
    // The label visibility must be set first, because updateCymbal reads it from the style label.
    updateCymbal();
}

void DrumFillView::setShowCymbal(bool show)
{
    showCymbal = show;
    updateCymbal();
}

// The mark is remembered while the labels are hidden: setShowCymbal(true) then shows nothing until
// hideLabels(false).
void DrumFillView::updateCymbal()
{
    cymbalImage.setVisible(styleLabel.isVisible() && showCymbal);
}

void DrumFillView::setBorderColour(juce::Colour colour)
{
    border = colour;
    repaint();
}

void DrumFillView::paint(juce::Graphics& g)
{
    g.setColour(border);
    g.drawRect(getLocalBounds(), 2);
}

void DrumFillView::resized()
{
    int line = 0;
    for (auto* label : {&styleLabel, &grooveLabel, &loopLabel})
        label->setBounds(0, labelTops[line++], getWidth(), labelHeight);
    cymbalImage.setBounds(cymbalSize.withCentre({float(getWidth()) / 2.0f, float(cymbalCentreY)}).toNearestInt());
}

// A fill panel keeps its press to itself until it knows the press is no drag: a click then goes on to the
// clip as a click.
void DrumFillView::mouseDown(const juce::MouseEvent& event)
{
    drag.down(event);
}

void DrumFillView::mouseDrag(const juce::MouseEvent& event)
{
    if (const auto phase = drag.drag(event); phase && onDrag) onDrag(*phase, event);
}

void DrumFillView::mouseUp(const juce::MouseEvent& event)
{
    // A phase here means the press was a drag, so it ends without a click even if no onDrag is
    // set.
    if (const auto phase = drag.up())
    {
        if (onDrag) onDrag(*phase, event);
        return;
    }
    if (auto* clip = getParentComponent())
    {
        // The clip has seen nothing of this press, so it gets both the down and the up now, made
        // from the release event in the clip's coordinates.
        clip->mouseDown(event.getEventRelativeTo(clip));
        clip->mouseUp(event.getEventRelativeTo(clip));
    }
}
