/*
 * Draws the lamp from the bypass parameter and, off the tablet, swaps two pairs of knobs by
 * channel. redraw ignores which parameter changed and reads the engine again, so one call brings
 * everything up to date. It needs the lamp made in loadView.
 */
#include "ui/amps/panels/LampAmpPanel.h"

#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"

namespace
{
// The lamp stands at the right of the panel's control row, a twentieth of its width across.
constexpr float lampX = 0.94f, lampY = 0.2f, lampSize = 0.05f;
} // namespace

LampAmpPanel::LampAmpPanel(const FilmStripAmpRow& row, const LampRow& lampOf) : FollowingAmpPanel(row), lampRow(lampOf)
{
}

void LampAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    lamp = &addView(std::make_unique<AmpLamp>(lampRow.darkImage, lampRow.litImage));
    place(*lamp, lampX, lampY, lampSize, lampSize);
}

void LampAmpPanel::redraw(int)
{
    const bool active = engineValue(lampRow.bypass) == 0.0f;
    const bool tablet = ImageStore::shared().idiom() == Idiom::tablet;
    if (lampRow.shows == LampRow::Shows::litWhileActive || !tablet)
        lamp->setHighlighted(active);
    else
    {
        // On the tablet this lamp keeps its lit picture and is hidden while the amp is bypassed,
        // instead of going dark.
        lamp->setHighlighted(true);
        lamp->setVisible(active);
    }
    // A negative phoneChannel means that the row has no knobs to swap.
    if (tablet || lampRow.phoneChannel < 0) return;
    const bool second = engineValue(lampRow.phoneChannel) != 0.0f;
    // A channel value of 1 hides knobs 0 and 1 and shows 6 and 7; zero does the reverse. Knobs
    // that the panel lacks are skipped.
    for (const auto& [outlet, shownOnSecond] : {std::pair{0, false}, {1, false}, {6, true}, {7, true}})
        if (UXKnob* control = knob[size_t(outlet)]) control->setVisible(second == shownOnSecond);
}
