#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <span>
#include <string_view>

// Where a view a panel adds stands: its centre at x across and y down as fractions of the panel's width
// and height, and its size as fractions of the panel's width (`StompControllerBase::place`).
struct ViewPlace
{
    float x, y, width, height;
};

// A panel that follows the song tempo: its sync switch, the free-running time or rate control and the
// 13-position tempo-division control, each by the model's parameter id, where its sync light stands when
// it has one, and the knobs whose film differs from the panel's.
struct TempoSyncRow
{
    const char* className;
    int sync;
    int free;
    int division;
    std::optional<ViewPlace> syncLight{};
    std::span<const TagFilm> films{};
};

// The swap of a tempo-sync panel: exactly one of its free and division controls shows, the free one while
// the sync switch is off. The swap follows the switch after each engine refresh, after a touch on the
// switch and after a reported change of the sync parameter; nothing else shows or hides the two. The
// panel owns the swap and calls it from its overrides. Main thread only.
class TempoSyncSwap
{
public:
    static constexpr int divisionPositions = 13;
    static constexpr size_t rowCount = 15;

    TempoSyncSwap(FilmStripStompPanel& panel, const TempoSyncRow& row);

    // Every model that follows the tempo, and the row of a panel class (null for a class that has none).
    static std::span<const TempoSyncRow> rows();
    static const TempoSyncRow* rowOf(std::string_view className);
    // The film-strip row a tempo panel is made from: its class's plain row with the row's films and the
    // division control made a 13-position knob; null when the class has no film-strip row.
    static const FilmStripRow* filmRowOf(const TempoSyncRow& row);

    // In `loadView`, after the controls are made: the sync light, when the row has one, joins the panel.
    void loadView();
    // After the base's `engineValuesToControls`: the switch takes the model's sync state and the controls
    // follow it. (The division control snaps to its positions from its making, before the base gives it
    // its value.)
    void afterRefresh();
    // After the base's `onButton` and `onMidiGuiParameterChanged`: the swap when the parameter is the sync.
    void follow(int parameter);

private:
    bool isSynced() const;
    void adjustKnobsVisible();
    UXButton* syncControl() const;
    UXButton* controlOf(int tag) const;

    FilmStripStompPanel& panel;
    const TempoSyncRow& syncRow;
    std::optional<juce::ImageComponent> syncLight;
};
