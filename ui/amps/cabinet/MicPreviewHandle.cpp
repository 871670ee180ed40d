/*
 * Draws a translucent disc with the microphone's number and forwards double clicks to a callback.
 * The tag counts from 0, while the number shown and the component ID count from 1.
 */
#include "ui/amps/cabinet/MicPreviewHandle.h"

#include "ui/kit/AppFont.h"

MicPreviewHandle::MicPreviewHandle(Idiom idiom, int tag) : layoutIdiom(idiom), micTag(tag)
{
    setComponentID("MicPreviewHandle" + juce::String(tag + 1));
}

void MicPreviewHandle::paint(juce::Graphics& g)
{
    g.setColour(layoutIdiom == Idiom::tablet ? juce::Colours::white.withAlpha(0.5f)
                                             : juce::Colour::fromRGB(186, 186, 186).withAlpha(0.94f));
    g.fillEllipse(getLocalBounds().toFloat().reduced(1.5f));
    g.setColour(juce::Colours::black);
    g.setFont(appFont(18.0f, true));
    g.drawText(juce::String(micTag + 1), getLocalBounds(), juce::Justification::centred);
}

void MicPreviewHandle::mouseDoubleClick(const juce::MouseEvent&)
{
    // The callback is optional; without one the double click does nothing.
    if (onDoubleTap) onDoubleTap();
}
