/*
 * Translates between the engine's mode number and the position of a three-detent selector, and
 * keeps one switch in step with the distortion knob. onKnob turns a knob value into a position and
 * writes that position's mode; updateChorusVibeState goes the other way through the same table.
 */
#include "ui/amps/panels/ChorusVibeAmpPanel.h"

#include "ui/main/controls/UXKnobTrigger.h"

#include <algorithm>

namespace
{
// Both rows leave modeAtPosition at its default, so left is mode 1, middle 0 and right 2. Their
// steps differ: a companion at 0.5 means mode 2 on AmpRowanJC120 and mode 0 on AmpJazzAmp120.
constexpr ChorusVibeRow chorusVibeRows[] = {
    {"AmpRowanJC120", 4, 3, 10, 14, {{0, 2, 1, 1}}},
    {"AmpJazzAmp120", 2, 3, 10, 14, {{1, 0, 2, 2}}},
};
} // namespace

std::span<const ChorusVibeRow> ChorusVibeAmpPanel::rows()
{
    return chorusVibeRows;
}

const ChorusVibeRow* ChorusVibeAmpPanel::rowOf(std::string_view className)
{
    const auto found = std::ranges::find(chorusVibeRows, className, &ChorusVibeRow::className);
    return found == std::end(chorusVibeRows) ? nullptr : &*found;
}

ChorusVibeAmpPanel::ChorusVibeAmpPanel(const FilmStripAmpRow& film, const ChorusVibeRow& chorusVibe)
    : MovingPartAmpPanel(film), row(chorusVibe)
{
}

void ChorusVibeAmpPanel::loadView()
{
    MovingPartAmpPanel::loadView();
    learnsCompanion(row.mode, row.companion);
}

void ChorusVibeAmpPanel::engineValuesToControls()
{
    if (auto* selector = dynamic_cast<UXKnobTrigger*>(controlWithTag(row.mode)))
    {
        selector->triggerValuesCount = positions;
        selector->useIntegerValues = false;
        selector->mouseToControlRatio = dragRatio;
    }
    MovingPartAmpPanel::engineValuesToControls();
    updateChorusVibeState();
    updateDistortionState();
}

void ChorusVibeAmpPanel::onKnob(UXButton& control)
{
    if (control.tag() != row.mode) return MovingPartAmpPanel::onKnob(control);
    // The conversion truncates: a value of 0.5 gives 2 x 0.5 = 1, the middle, while 0.49 gives 0
    // and only a full 1.0 reaches position 2.
    const int position = std::clamp(int(float(positions - 1) * control.value()), 0, positions - 1);
    write(row.mode, float(row.modeAtPosition[size_t(position)]));
}

void ChorusVibeAmpPanel::updateChorusVibeState()
{
    UXButton* selector = controlWithTag(row.mode);
    const auto at = std::ranges::find(row.modeAtPosition, int(engineValue(row.mode)));
    // A mode that no position stands for leaves the selector where it is.
    if (!selector || at == row.modeAtPosition.end()) return;
    selector->setValue(float(at - row.modeAtPosition.begin()) / float(positions - 1));
    selector->repaint();
}

void ChorusVibeAmpPanel::updateDistortionState()
{
    const float wanted = engineValue(row.distortion) > 0.0f ? 1.0f : 0.0f;
    // Writes only on a difference, so repeated refreshes do not send the same value again.
    if (engineValue(row.dist) != wanted) write(row.dist, wanted);
}

void ChorusVibeAmpPanel::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == row.distortion) updateDistortionState();
    // Must precede the update below, which reads the mode back from the engine to place the
    // selector.
    if (parameter == row.companion) write(row.mode, float(row.steps.stepOf(engineValue(row.companion))));
    if (parameter == row.mode || parameter == row.companion) updateChorusVibeState();
}
