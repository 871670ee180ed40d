/*
 * Replaces switches from the layout with sliding ones while the view loads. For each row it finds
 * the outlet holding the switch of that tag and puts the new slide into the same outlet, so code
 * that goes through the outlets meets the slide. A separate list keeps the slides under their own
 * type for lookup by tag.
 */
#include "ui/amps/panels/SlideSwitchAmpPanel.h"

#include "ui/kit/ImageStore.h"

#include <algorithm>

namespace
{
// A slide switch's frame, as fractions of the panel's width: twice as high as wide, room for its lever at
// either end.
constexpr float slideWidth = 0.03f, slideHeight = 0.06f;
} // namespace

// The span does not own its rows, so the caller's array must still exist when loadView reads it.
SlideSwitchAmpPanel::SlideSwitchAmpPanel(const FilmStripAmpRow& row, std::span<const VerticalSlide> slideSwitches)
    : FilmStripAmpPanel(row), slideRows(slideSwitches)
{
}

void SlideSwitchAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    for (const VerticalSlide& slide : slideRows)
    {
        // Points at the outlet, not at the switch, so that the assignment below replaces the
        // panel's own pointer. The on/off switch is tried first, then the first match among the
        // others.
        UXButton** outlet = onOffSwitch && onOffSwitch->tag() == slide.tag ? &onOffSwitch : nullptr;
        for (UXButton*& candidate : switches)
            if (!outlet && candidate && candidate->tag() == slide.tag) outlet = &candidate;
        // A row whose tag matches no outlet adds no slide.
        if (!outlet) continue;
        // Must come before the outlet is overwritten, while it still names the old switch. This
        // only detaches the switch from the panel and does not delete it.
        removeChildComponent(*outlet);
        *outlet = &makeSlide(slide);
    }
}

UXSlideSwitch& SlideSwitchAmpPanel::makeSlide(const VerticalSlide& slide)
{
    auto& made = addView(std::make_unique<UXSlideSwitch>());
    made.setTag(slide.tag);
    made.setImage(UXButton::State::normal, ImageStore::shared().imageNamed(leverImage));
    made.setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed(litLeverImage));
    made.toggleVerticalOnSet = true;
    made.verticalOn = slide.on;
    made.verticalOff = slide.off;
    connect(made, &StompControllerBase::onButton);
    placeAtLayout(made, slide.tag, slideWidth, slideHeight);
    slides.push_back(&made);
    return made;
}

// Gives null for a tag with no slide, including a row that was skipped on loading, and for any tag
// before loadView.
UXSlideSwitch* SlideSwitchAmpPanel::slideSwitch(int tag) const
{
    const auto found = std::ranges::find_if(slides, [tag](const UXSlideSwitch* s) { return s->tag() == tag; });
    return found == slides.end() ? nullptr : *found;
}
