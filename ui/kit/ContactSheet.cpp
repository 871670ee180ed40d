/*
 * Draws numbered pictures row by row in a grid that is worked out afresh from the view's size at
 * each paint.
 */
#include "ui/kit/ContactSheet.h"

#include "ui/kit/AppFont.h"

namespace
{
constexpr int labelHeight = 10;
}

ContactSheet::ContactSheet(std::vector<juce::Image> all, int columnCount)
    : pictures(std::move(all)), columns(columnCount)
{
}

juce::Rectangle<int> ContactSheet::cell(int index) const
{
    // Rounds up so that a part-filled last row counts: 10 pictures in 4 columns make 13 / 4 = 3
    // rows. Both the column count and the picture count must be above zero, as each ends up as a
    // divisor.
    const int rows = (count() + columns - 1) / columns;
    const int width = getWidth() / columns;
    const int height = getHeight() / rows;
    return {width * (index % columns), height * (index / columns), width, height};
}

void ContactSheet::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1c1c1a));
    g.setFont(appFont(float(labelHeight) - 1.0f));
    for (int index = 0; index < count(); ++index)
    {
        // The inset leaves a 4-pixel gap between neighbouring cells.
        const auto area = cell(index).reduced(2);
        const auto shown = area.withTrimmedBottom(labelHeight).toFloat();
        if (const juce::Image& image = picture(index); image.isValid())
            g.drawImage(image, shown, juce::RectanglePlacement::centred);
        g.setColour(juce::Colours::white.withAlpha(0.8f));
        g.drawText(juce::String(index), area.withTop(area.getBottom() - labelHeight), juce::Justification::centred);
    }
}
