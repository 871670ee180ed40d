/*
 * Keeps a text as a list of image-name suffixes and draws the matching images as one centred row.
 * setText replaces the whole list while the arrow functions add to its end, so an arrow has to be
 * appended after the text is set. Images are looked up at each paint, which is why a new prefix
 * needs no more than a repaint.
 */
#include "ui/kit/UXDigitLabel.h"

#include "ui/kit/ImageStore.h"

UXDigitLabel::UXDigitLabel()
{
    setInterceptsMouseClicks(false, false);
}

void UXDigitLabel::setDigitImagePrefix(std::string newPrefix)
{
    prefix = std::move(newPrefix);
    repaint();
}

void UXDigitLabel::setText(const std::string& text)
{
    pieces.clear();
    // Walks Unicode characters, not bytes, so a multi-byte character stays one piece.
    for (const juce::juce_wchar character : juce::String::fromUTF8(text.c_str()))
        pieces.push_back(juce::String::charToString(character).toStdString());
    repaint();
}

void UXDigitLabel::appendUpArrow()
{
    pieces.emplace_back("up");
    repaint();
}

void UXDigitLabel::appendDownArrow()
{
    pieces.emplace_back("down");
    repaint();
}

std::vector<std::string> UXDigitLabel::imageNames() const
{
    std::vector<std::string> names;
    for (const std::string& piece : pieces)
        names.push_back(prefix + piece);
    return names;
}

void UXDigitLabel::paint(juce::Graphics& g)
{
    std::vector<NamedImage> images;
    juce::Rectangle<float> row;
    for (const std::string& name : imageNames())
        if (NamedImage image = ImageStore::shared().imageNamed(name); image.isValid())
        {
            row = row.withWidth(row.getWidth() + image.width())
                      .withHeight(std::max(row.getHeight(), image.height()));
            images.push_back(std::move(image));
        }
    // Leaving here also keeps an empty row's zero size out of the divisions below.
    if (images.empty()) return;
    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    // A 120 x 40 row in 60 x 30 bounds gets min(1, 0.5, 0.75) = 0.5 and is drawn at 60 x 20.
    const float scale =
        std::min({1.0f, bounds.getWidth() / row.getWidth(), bounds.getHeight() / row.getHeight()});
    juce::Rectangle<float> place =
        bounds.withSizeKeepingCentre(row.getWidth() * scale, row.getHeight() * scale);
    for (const NamedImage& image : images)
    {
        const juce::Rectangle<float> cell = place.removeFromLeft(image.width() * scale);
        g.drawImage(image.image, cell.withSizeKeepingCentre(cell.getWidth(), image.height() * scale));
    }
}
