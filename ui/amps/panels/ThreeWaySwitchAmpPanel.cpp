/*
 * Lays three-position switches over a film-strip panel and keeps them in step with the engine.
 * Loading the view takes the panel's table row and, for each entry, hides the layout's control and
 * adds a switch under the same tag. A touch advances the switch and writes its new position out,
 * while refreshes and MIDI reports go the other way, reading the engine's values back into the
 * switches. The switches exist once loadView has run, so lookups before that find none.
 */
#include "ui/amps/panels/ThreeWaySwitchAmpPanel.h"

#include "ui/amps/panels/CompanionSteps.h"

#include <algorithm>

namespace
{
constexpr std::array<const char*, 3> whiteButton = {"AmblerV4BWhiteButtonLeft", "AmblerV4BWhiteButtonCenter",
                                                    "AmblerV4BWhiteButtonRight"};
constexpr std::array<const char*, 3> blackButton = {"AmblerSVTVRBlackButtonLeft", "AmblerSVTVRBlackButtonCenter",
                                                    "AmblerSVTVRBlackButtonRight"};
// Position 0 is the raised lever here and the lowered one in the next array, so giving a switch
// the wrong array would show the opposite of its value.
constexpr std::array<const char*, 3> smallSwitchUpward = {"KV30SmallSwitchUp", "KV30SmallSwitchMiddle",
                                                          "KV30SmallSwitchDown"};
constexpr std::array<const char*, 3> smallSwitchDownward = {"KV30SmallSwitchDown", "KV30SmallSwitchMiddle",
                                                            "KV30SmallSwitchUp"};
// Push buttons and toggles, in points of the amp area.
constexpr float buttonWidth = 64.0f, buttonHeight = 40.0f, toggleWidth = 36.0f, toggleHeight = 54.0f;

constexpr ThreeWay midSelect[] = {{6, 7, whiteButton, {560.0f, 250.0f, buttonWidth, buttonHeight}}};
constexpr ThreeWay svtSwitches[] = {
    {1, 19, blackButton, {120.0f, 250.0f, buttonWidth, buttonHeight}},
    {3, 17, blackButton, {480.0f, 250.0f, buttonWidth, buttonHeight}},
    {4, 18, blackButton, {600.0f, 250.0f, buttonWidth, buttonHeight}},
};
constexpr ThreeWay kv30Switches[] = {
    {15, 21, smallSwitchUpward, {700.0f, 246.0f, toggleWidth, toggleHeight}},
    {16, 22, smallSwitchDownward, {790.0f, 246.0f, toggleWidth, toggleHeight}},
    {17, 23, smallSwitchDownward, {860.0f, 246.0f, toggleWidth, toggleHeight}},
};

constexpr ThreeWayRow threeWayRows[] = {
    {"AmpAmblerV4BR", midSelect},
    {"AmpAmblerSVTVR", svtSwitches},
    {"AmpHaldenKV30", kv30Switches},
};
} // namespace

std::span<const ThreeWayRow> ThreeWaySwitchAmpPanel::rows()
{
    return threeWayRows;
}

const ThreeWayRow* ThreeWaySwitchAmpPanel::rowOf(std::string_view className)
{
    const auto found = std::ranges::find(threeWayRows, className, &ThreeWayRow::className);
    return found == std::end(threeWayRows) ? nullptr : &*found;
}

// The row is kept by reference, so it must outlive the panel, as the entries of the static table
// do.
ThreeWaySwitchAmpPanel::ThreeWaySwitchAmpPanel(const FilmStripAmpRow& film, const ThreeWayRow& threeWays)
    : MovingPartAmpPanel(film), threeWayRow(threeWays)
{
}

AmblerThreeWaySwitch* ThreeWaySwitchAmpPanel::threeWay(int tag) const
{
    const auto found = std::ranges::find(made, tag, &AmblerThreeWaySwitch::tag);
    return found == made.end() ? nullptr : *found;
}

void ThreeWaySwitchAmpPanel::loadView()
{
    // The base builds its controls first, so that the loop can find and hide them. Each lookup
    // also comes before the new switch is added, because both carry the same tag.
    MovingPartAmpPanel::loadView();
    for (const ThreeWay& position : threeWayRow.switches)
    {
        // The switch stands in for the layout's control of its parameter.
        if (UXButton* layout = controlWithTag(position.tag)) layout->setVisible(false);
        if (auto* control = addSwitch<AmblerThreeWaySwitch>(position.tag, position.frame))
        {
            control->setImageNames({position.images.begin(), position.images.end()});
            made.push_back(control);
        }
        learnsCompanion(position.tag, position.companion);
    }
}

void ThreeWaySwitchAmpPanel::viewDidLoad()
{
    MovingPartAmpPanel::viewDidLoad();
    updateThreeWaySwitches();
}

void ThreeWaySwitchAmpPanel::updateThreeWaySwitches()
{
    // The engine's float is cut to a whole position, so 2.0 gives 2.
    for (AmblerThreeWaySwitch* control : made)
        control->setInternalState(int(engineValue(control->tag())));
}

void ThreeWaySwitchAmpPanel::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    updateThreeWaySwitches();
}

void ThreeWaySwitchAmpPanel::onButton(UXButton& control)
{
    AmblerThreeWaySwitch* pressed = threeWay(control.tag());
    // Comparing the control itself and not just its tag sends a layout control that shares the tag
    // to the base, as well as any button without a three-way switch.
    if (pressed != &control) return MovingPartAmpPanel::onButton(control);
    pressed->nextState();
    write(pressed->tag(), float(pressed->internalState()));
}

void ThreeWaySwitchAmpPanel::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    for (const ThreeWay& position : threeWayRow.switches)
    {
        // The position is written before the redraw, since the redraw reads the position parameter
        // and not the companion. With the midSelect row, a report of 7 writes 6 and then redraws,
        // while a report of 6 just redraws.
        if (parameter == position.companion)
            write(position.tag, float(upwardSteps.stepOf(engineValue(position.companion))));
        if (parameter == position.companion || parameter == position.tag) updateThreeWaySwitches();
    }
}
