#pragma once

#include "ui/amps/panels/CompanionSteps.h"
#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <array>
#include <span>
#include <string_view>

// A combo's chorus/vibrato selector and distortion switch: the parameters of the distortion knob, of the
// "Dist" switch that follows it (on while the knob is above 0), of the selector's mode and of its hidden
// companion, how the companion's thirds turn into modes, and the mode of each of the selector's three
// positions (left, middle, right).
struct ChorusVibeRow
{
    const char* className;
    int distortion, dist, mode, companion;
    CompanionSteps steps;
    std::array<int, 3> modeAtPosition{1, 0, 2};
};

// The panel of a `ChorusVibeRow`: the selector is a knob of three detents, turned at one position per 10
// points; turning it writes the mode of its position, and a reported mode or companion sets it to the
// mode's position. Holding it learns the companion, whose automation tints it. Main thread only.
class ChorusVibeAmpPanel final : public MovingPartAmpPanel
{
public:
    static constexpr int positions = 3;
    static constexpr float dragRatio = 10.0f;

    ChorusVibeAmpPanel(const FilmStripAmpRow& film, const ChorusVibeRow& chorusVibe);

    static std::span<const ChorusVibeRow> rows();
    static const ChorusVibeRow* rowOf(std::string_view className);

    void loadView() override;
    void engineValuesToControls() override;
    void onKnob(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void updateChorusVibeState();
    void updateDistortionState();

    const ChorusVibeRow& row;
};
