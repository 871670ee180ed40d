#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

#include <optional>
#include <string>

// Where a brand logo goes on the 320 x 568 phone, in points: a new centre height (the centre across kept),
// or a whole frame.
struct PhoneLogoPlace
{
    std::optional<int> centreY;
    juce::Rectangle<int> frame{};
};

// A film-strip amp panel with the maker's logo ("<row name>Logo") on its front, at the layout's place, and
// moved once when the view loads on the phone. Main thread only.
class LogoAmpPanel final : public FilmStripAmpPanel
{
public:
    LogoAmpPanel(const FilmStripAmpRow& row, const PhoneLogoPlace& phone);

    // The logo image of a class ("AmpTamberGW30" -> "TamberGW30Logo").
    static std::string logoImageOf(std::string_view className);

    void viewDidLoad() override;
    void loadView() override;

    juce::ImageComponent* brandLogo = nullptr;

private:
    const PhoneLogoPlace& phonePlace;
};
