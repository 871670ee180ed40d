#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"
#include "ui/main/controls/UXSlideSwitch.h"

#include <span>

// A switch of an amp panel drawn as a vertical slide switch: the parameter it drives, and where its lever
// sits while on and while off.
struct VerticalSlide
{
    int tag;
    UXSlideSwitch::Alignment on, off;
};

// A film-strip amp panel whose switches (the bypass lever among them) are vertical slide switches: each
// takes the place of the layout's switch of its tag and moves its lever up or down whenever its value is
// set. The bypass lever stays the panel's on/off button, so the on/off LED follows it. Main thread only.
class SlideSwitchAmpPanel final : public FilmStripAmpPanel
{
public:
    static constexpr const char* leverImage = "SlideSwitchLever";
    static constexpr const char* litLeverImage = "SlideSwitchLeverOn";

    SlideSwitchAmpPanel(const FilmStripAmpRow& row, std::span<const VerticalSlide> slides);

    void loadView() override;
    // The slide switch of a tag, or null.
    UXSlideSwitch* slideSwitch(int tag) const;

private:
    UXSlideSwitch& makeSlide(const VerticalSlide& slide);

    std::span<const VerticalSlide> slideRows;
    std::vector<UXSlideSwitch*> slides;
};
