/*
 * Builds the logo once in loadView and settles its frame by device. The tablet gets it there, as
 * fractions of the panel, while the phone gets it in viewDidLoad, which uses brandLogo unchecked
 * and so needs loadView to have run first.
 */
#include "ui/amps/panels/LogoAmpPanel.h"

#include "ui/kit/ImageStore.h"

namespace
{
// The logo's place on the layout: centred high on the front, a seventh of the panel's width across.
constexpr float logoX = 0.5f, logoY = 0.1f, logoWidth = 0.14f, logoHeight = 0.06f;
} // namespace

// Only a reference to the phone place is kept, so the caller's object must outlive the panel.
LogoAmpPanel::LogoAmpPanel(const FilmStripAmpRow& row, const PhoneLogoPlace& phone)
    : FilmStripAmpPanel(row), phonePlace(phone)
{
}

std::string LogoAmpPanel::logoImageOf(std::string_view className)
{
    // Three characters are cut off whatever they are; a shorter name makes substr throw.
    return std::string(className.substr(std::string_view("Amp").size())) + "Logo";
}

void LogoAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    auto logo = std::make_unique<juce::ImageComponent>();
    logo->setImage(ImageStore::shared().imageNamed(logoImageOf(row().plain.className)).image,
                   juce::RectanglePlacement::centred);
    logo->setInterceptsMouseClicks(false, false);
    brandLogo = &addView(std::move(logo));
    if (ImageStore::shared().idiom() == Idiom::tablet) place(*brandLogo, logoX, logoY, logoWidth, logoHeight);
}

void LogoAmpPanel::viewDidLoad()
{
    FilmStripAmpPanel::viewDidLoad();
    if (ImageStore::shared().idiom() != Idiom::phone) return;
    if (phonePlace.centreY)
    {
        const int width = juce::roundToInt(logoWidth * float(getWidth()));
        // The height follows the rounded width to keep the picture's proportions: on a 320-point
        // panel the width is 44.8, rounded to 45, and the height 19.
        brandLogo->setSize(width, juce::roundToInt(logoHeight / logoWidth * float(width)));
        brandLogo->setCentrePosition(getWidth() / 2, *phonePlace.centreY);
    }
    else
        brandLogo->setBounds(phonePlace.frame);
}
