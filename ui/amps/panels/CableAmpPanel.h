#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <span>
#include <string_view>

// A panel where one switch moves a part to another place: an input cable plugged into the other jack, or a
// push switch standing in or out. The part stands at `whenOff` while the switch's parameter is 0 and at
// `whenOn` otherwise, along one axis of its frame (points of the amp area); it follows every refresh from
// the engine, every touch of the switch and every report of its parameter. `picture` names the part's
// image, or is null when the part is the switch itself.
struct CableRow
{
    enum class Axis
    {
        x,
        y,
    };
    const char* className;
    int switchTag;
    const char* picture;
    AmpFrame frame;
    Axis axis;
    float whenOff, whenOn;
};

class CableAmpPanel final : public MovingPartAmpPanel
{
public:
    CableAmpPanel(const FilmStripAmpRow& film, const CableRow& cable);

    static std::span<const CableRow> rows();
    static const CableRow* rowOf(std::string_view className);

    // The moving part; null when it is the switch and the panel has none.
    juce::Component* part() const { return movingPart; }

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void updatePosition();

    const CableRow& cableRow;
    juce::Component* movingPart = nullptr;
};
