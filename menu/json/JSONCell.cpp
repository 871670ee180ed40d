#include "menu/json/JSONCell.h"

#include "menu/GlobalMenuUtils.h"
#include "ui/kit/AppFont.h"

namespace
{
juce::Image imageFromName(const std::string& name)
{
    if (name.empty()) return {};
    return juce::ImageFileFormat::loadFrom(juce::File(GlobalMenuUtils::imagesPath() + "/" + name + ".png"));
}

void drawDisclosureArrow(juce::Graphics& g, juce::Rectangle<float> area)
{
    const float w = area.getWidth(), h = area.getHeight();
    // The chevron is as high as it would be in a 32-point image, centred in the row.
    const float b = 32.0f * 0.6f * 0.75f * 0.5f;
    const float cx = area.getX() + w / 2, cy = area.getY() + h / 2;
    juce::Path path;
    path.startNewSubPath(cx, cy + b);
    path.lineTo(cx + b, cy);
    path.lineTo(cx, cy - b);
    g.setColour(juce::Colours::grey);
    g.strokePath(path, juce::PathStrokeType(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}
} // namespace

void JSONCell::setupFromModel(const JSONCellModel& newModel, bool tableCellFixedHeight)
{
    model = newModel;
    fixedHeight = tableCellFixedHeight;
    const std::string name = textOf(model.dictionary, "image");
    hasImage = !name.empty();
    picture = imageFromName(name);
    repaint();
}

int JSONCell::preferredHeight() const
{
    if (!fixedHeight || !picture.isValid()) return defaultHeight;
    return picture.getHeight() + 20;
}

juce::Rectangle<int> JSONCell::titleFrame() const
{
    const int y = getHeight() / 2 - 13;
    if (hasImage && fixedHeight) return {picture.getWidth() + 29, y, 300, 26};
    return {87, y, 220, 26};
}

juce::Rectangle<int> JSONCell::imageFrame() const
{
    if (!hasImage) return {};
    if (!fixedHeight) return {16, 0, 44, 44};
    return {16, (getHeight() - picture.getHeight()) / 2, picture.getWidth(), picture.getHeight()};
}

void JSONCell::paint(juce::Graphics& g)
{
    if (picture.isValid())
        g.drawImage(picture, imageFrame().toFloat(), juce::RectanglePlacement::centred);
    g.setColour(juce::Colours::white);
    g.setFont(appFont(16.0f));
    g.drawFittedText(textOf(model.dictionary, "name"), titleFrame(), juce::Justification::centredLeft, 2);
    drawDisclosureArrow(g, disclosureFrame().toFloat());
    g.setColour(juce::Colour::fromHSV(0.0f, 0.0f, 0.44f, 1.0f));
    g.drawHorizontalLine(getHeight() - 1, 0.0f, static_cast<float>(getWidth()));
}

void JSONCell::mouseUp(const juce::MouseEvent& event)
{
    if (onSelect && getLocalBounds().contains(event.getPosition()) && !event.mouseWasDraggedSinceMouseDown()) onSelect();
}
