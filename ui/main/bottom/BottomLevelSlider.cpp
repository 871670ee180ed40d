/*
 * A horizontal slider from 0 to 1, drawn by its own look-and-feel and dragged by the thumb alone.
 * Drawing and hit testing both take the thumb's place from sliderThumbBounds, so the area that
 * reacts matches the knob shown. The press decides whether the rest of the gesture reaches the
 * base slider.
 */
#include "ui/main/bottom/BottomLevelSlider.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/SliderThumb.h"

// The thumb and the track from the images; without them a plain knob on a line.
struct BottomLevelSlider::Look : juce::LookAndFeel_V4
{
    Look(const std::string& thumbImage, const std::string& trackImage)
        : thumb(ImageStore::shared().imageNamed(thumbImage)),
          track(ImageStore::shared().imageNamed(trackImage))
    {
    }

    int getSliderThumbRadius(juce::Slider&) override
    {
        // Half the image's width, so a thumb 24 wide gives 12; without an image the radius is 10.
        return thumb.isValid() ? juce::roundToInt(thumb.width() * 0.5f) : 10;
    }

    void drawLinearSlider(juce::Graphics& g, int x, int, int width, int height, float, float, float,
                          juce::Slider::SliderStyle, juce::Slider& slider) override
    {
        const float radius = float(getSliderThumbRadius(slider));
        const float trackHeight = track.isValid() ? track.height() : 4.0f;
        // Centres the track in the height: a height of 40 and a track of 4 put its top at 18.
        const juce::Rectangle<float> line(float(x), (float(height) - trackHeight) * 0.5f, float(width),
                                          trackHeight);
        g.setColour(juce::Colours::grey);
        if (track.isValid())
            g.drawImage(track.image, line, juce::RectanglePlacement::stretchToFit);
        else
            g.fillRoundedRectangle(line, trackHeight * 0.5f);
        const auto knob = sliderThumbBounds(slider);
        g.setColour(juce::Colours::white);
        if (thumb.isValid())
            g.drawImage(thumb.image, knob, juce::RectanglePlacement::centred);
        else
            g.fillEllipse(knob.reduced(radius * 0.2f));
    }

    NamedImage thumb, track;
};

BottomLevelSlider::BottomLevelSlider(const std::string& thumbImage, const std::string& trackImage)
    : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      look(std::make_unique<Look>(thumbImage, trackImage))
{
    setLookAndFeel(look.get());
    setRange(0.0, 1.0);
    // The value then moves with the drag instead of jumping to the pointer on a press.
    setSliderSnapsToMousePosition(false);
    setDoubleClickReturnValue(true, doubleTapValue);
    setScrollWheelEnabled(false);
}

BottomLevelSlider::~BottomLevelSlider()
{
    // The look is a member destroyed before the base slider, which must not be left pointing to
    // it.
    setLookAndFeel(nullptr);
}

void BottomLevelSlider::mouseDown(const juce::MouseEvent& event)
{
    // Remembered for the whole gesture, so a drag that leaves the thumb goes on, and one begun
    // beside it never starts.
    onThumb = sliderThumbBounds(*this).contains(event.position);
    if (onThumb) juce::Slider::mouseDown(event);
}

void BottomLevelSlider::mouseDrag(const juce::MouseEvent& event)
{
    if (onThumb) juce::Slider::mouseDrag(event);
}

void BottomLevelSlider::mouseUp(const juce::MouseEvent& event)
{
    // The base slider gets a release just for a press it received, then the flag is cleared for
    // the next gesture.
    if (onThumb) juce::Slider::mouseUp(event);
    onThumb = false;
}
