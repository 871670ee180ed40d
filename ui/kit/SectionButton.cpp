/*
 * Loads both state images once, at construction, and picks between them on each paint by the
 * toggle state, with the button's text as the fallback.
 */
#include "ui/kit/SectionButton.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/WidgetsColour.h"

SectionButton::SectionButton(const std::string& imageName, int tag)
    : SectionButton(imageName, imageName + "_selected", tag)
{
}

SectionButton::SectionButton(const std::string& imageName, const std::string& selectedImageName, int tag)
    : juce::Button(imageName),
      buttonTag(tag),
      normalImage(ImageStore::shared().imageNamed(imageName)),
      selectedImage(ImageStore::shared().imageNamed(selectedImageName))
{
    setClickingTogglesState(false);
}

void SectionButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // A missing selected image falls back to the normal one, so the two states then look alike.
    const NamedImage& shown = isSelected() && selectedImage.isValid() ? selectedImage : normalImage;
    const auto area = getLocalBounds().toFloat();
    if (shown.isValid())
    {
        g.setOpacity(down ? 0.7f : 1.0f);
        g.drawImage(shown.image, area, juce::RectanglePlacement::centred);
        return;
    }
    g.setColour(isSelected() ? widgetsColour : juce::Colours::white.withAlpha(highlighted ? 1.0f : 0.8f));
    // The text takes 40% of the height up to 14 points: a button 30 high gets 12, and from 35 up
    // it stays at 14.
    g.setFont(appFont(std::min(14.0f, area.getHeight() * 0.4f)));
    g.drawFittedText(getButtonText(), getLocalBounds(), juce::Justification::centred, 2);
}
