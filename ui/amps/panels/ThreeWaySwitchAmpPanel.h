#pragma once

#include "ui/amps/panels/AmblerThreeWaySwitch.h"
#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

// A push switch of three positions on an amp panel: the stepped parameter it shows (its tag), the hidden
// companion (0..1) that MIDI sweeps, its three pictures in position order and its frame in the amp area.
struct ThreeWay
{
    int tag;
    int companion;
    std::array<const char*, 3> images;
    AmpFrame frame;
};

struct ThreeWayRow
{
    const char* className;
    std::span<const ThreeWay> switches;
};

// A panel with three-position push switches: each touch steps a switch on (left, centre, right, back to
// left) and writes its position; a companion's reported value becomes a position by thirds; every refresh
// and every report of a position redraws the switches. Holding a switch learns its companion, whose
// automation tints it. Main thread only.
class ThreeWaySwitchAmpPanel : public MovingPartAmpPanel
{
public:
    ThreeWaySwitchAmpPanel(const FilmStripAmpRow& film, const ThreeWayRow& threeWays);

    static std::span<const ThreeWayRow> rows();
    static const ThreeWayRow* rowOf(std::string_view className);

    // The switch of a parameter, or null.
    AmblerThreeWaySwitch* threeWay(int tag) const;

    void loadView() override;
    void viewDidLoad() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void updateThreeWaySwitches();

    const ThreeWayRow& threeWayRow;
    std::vector<AmblerThreeWaySwitch*> made;
};
