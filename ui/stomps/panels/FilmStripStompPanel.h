#pragma once

#include "app/core/ModelFace.h"
#include "ui/stomps/StompControllerBase.h"

#include <span>
#include <string_view>
#include <vector>

class SectionView;

// A knob whose film differs from the panel's: the knob with that tag draws from this sample and film.
struct TagFilm
{
    int tag;
    const char* sample;
    const char* film;
    bool verticalThenHorizontal = false;
};

// A knob whose touch differs: the knob with that tag snaps to `positions` positions and turns at
// `mouseToControlRatio` points of drag per frame.
struct TagTouch
{
    int tag;
    int positions;
    float mouseToControlRatio;
};

// One plain film-strip panel class: the effect model it shows, its class name, the knob film every knob
// draws from (null names: the panel sets its knobs up itself, from `filmsByTag`, and a knob none names draws
// no film), the knobs whose film differs and the knobs whose touch differs.
struct FilmStripRow
{
    int model;
    const char* className;
    const char* sample;
    const char* film;
    std::span<const TagFilm> filmsByTag{};
    std::span<const TagTouch> touches{};

    bool hasOwnSetup() const { return sample == nullptr; }
};

// The panel of a film-strip row: its controls made from the model's layout record in the catalogue (the
// face's panel: knobs, selectors, switches and the footswitch at their places, the panel image under them),
// every knob on the row's film. Panels with behaviour of their own derive from it and are driven by rows of
// their own. Main thread only.
class FilmStripStompPanel : public StompControllerBase
{
public:
    explicit FilmStripStompPanel(const FilmStripRow& row);

    void loadView() override;
    void setupKnobsConnections() override;
    std::string knobsFilmSampleName() const override;
    std::string knobsFilmImageName() const override;
    void resized() override;

    const FilmStripRow& row() const { return filmRow; }
    // The film-strip row of a class, or null.
    static const FilmStripRow* rowOf(std::string_view className);
    // Every film-strip row, in model order.
    static std::span<const FilmStripRow> rows();

    // Where a view of the panel stands: its centre at x across and y down as fractions of the panel's width
    // and height, raised by `rise`, and its size, all three as fractions of the panel's width (so round
    // controls stay round).
    struct Placement
    {
        juce::Component* view;
        float x, y, width, height, rise;
    };
    // Places a view (a control of the layout, or one a panel adds beyond it) and keeps it there.
    void place(juce::Component& view, float x, float y, float width, float height, float rise = 0.0f);

private:
    void addControl(const PanelControl& control, const SectionView& view);
    void addKnob(const PanelControl& control, const SectionView& view);
    void addToggle(const PanelControl& control);
    void addFootswitch(const PanelControl& control);

    const FilmStripRow& filmRow;
    std::vector<Placement> placements;
    int knobCount = 0, switchCount = 0;
};
