#pragma once

#include "ui/kit/UXSwitch.h"

#include <optional>

// A two-position slide switch: its lever image, drawn at its own size, sits at one end of the frame or
// the other as the value is on or off. Which ends is set per axis; an axis whose toggle flag is off keeps
// the lever centred. It tints the lever images itself, from the images shown when the tint is switched on.
class UXSlideSwitch : public UXSwitch
{
public:
    enum class Alignment
    {
        centre,
        start, // left or top
        end,   // right or bottom
    };

    // Stores the value, lights the switch when it is not 0 and moves the lever on the flagged axes.
    void setValue(float value) override;
    void toggleHorizontal(bool on);
    void toggleVertical(bool on);

    // On: tints the images shown now (so switching on twice tints twice) and shows the tinted ones.
    // Off: shows the untinted images remembered at the last switch on.
    void setUseColorHighlight(bool on) override;
    NamedImage colorHighlightedImage(const NamedImage& image) const;
    void updateWithDefaultImages();
    void updateWithColorHighlightImages();

    // Where the lever is drawn, in the switch's coordinates.
    juce::Rectangle<float> imageBounds() const;

    bool toggleVerticalOnSet = false;
    bool toggleHorizontalOnSet = false;
    Alignment horizontalOn = Alignment::centre, horizontalOff = Alignment::centre;
    Alignment verticalOn = Alignment::centre, verticalOff = Alignment::centre;

protected:
    void paint(juce::Graphics& g) override;

private:
    struct Images
    {
        NamedImage normal, highlighted;
    };
    Images shownImages() const;
    void show(const Images& images);

    Alignment horizontal = Alignment::centre;
    Alignment vertical = Alignment::centre;
    std::optional<Images> untinted;
    std::optional<Images> tinted;
};
