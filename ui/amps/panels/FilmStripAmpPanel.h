#pragma once

#include "ui/amps/AmpControllerBase.h"
#include "ui/kit/Idiom.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

struct PanelControl;

// How an amp row's film names become the names looked up on the device: as written; device-targeted
// ("_ipad" or "_iphone" before the extension); formatted, the "%@" in the name becoming "_ipad" on the
// tablet and nothing on the phone (or "_iPad" with a capital P); or chosen, the row's own pair on the phone
// and its tablet pair on the tablet.
enum class FilmNaming
{
    constant,
    targeted,
    formatted,
    formattedCapital,
    chosen,
};

// A knob that turns at its own drag ratio, in points of drag per frame.
struct TagRatio
{
    int tag;
    float mouseToControlRatio;
};

// One amp panel class's film-strip row: the plain row (its `model` the amp index, the knob film, the knobs
// on films of their own, the detented knobs), how its names read on the device, the tablet's pair of a
// chosen row, the tablet's dial set (films of tags on the tablet only) and the knobs with their own drag.
struct FilmStripAmpRow
{
    FilmStripRow plain;
    FilmNaming naming = FilmNaming::constant;
    const char* tabletSample = nullptr;
    const char* tabletFilm = nullptr;
    std::span<const TagFilm> tabletFilmsByTag{};
    std::span<const TagRatio> ratios{};

    // A name of the row as a device of the idiom looks it up.
    std::string named(const char* name, Idiom idiom) const;
    // The panel film's pair as a device of the idiom looks it up; empty for a row that sets its knobs up
    // itself.
    std::string sample(Idiom idiom) const;
    std::string film(Idiom idiom) const;
};

// The film-strip row of an amp panel class, or null; every row, in amp order.
const FilmStripAmpRow* filmStripAmpRowOf(std::string_view className);
std::span<const FilmStripAmpRow> filmStripAmpRows();

// The panel of an amp's film-strip row: its controls made from the amp's layout record in the catalogue
// (the face's panel), every knob on the row's film, the knobs the row names on their own films and drags.
// Amp panels with behaviour of their own derive from it with their class's row. Main thread only.
class FilmStripAmpPanel : public AmpControllerBase
{
public:
    explicit FilmStripAmpPanel(const FilmStripAmpRow& row);

    void loadView() override;
    void setupKnobsConnections() override;
    std::string knobsFilmSampleName() const override;
    std::string knobsFilmImageName() const override;

    const FilmStripAmpRow& row() const { return filmRow; }

protected:
    // The knobs of the tags on their own films, the names read on the device.
    void setupAmpKnobFilms(std::span<const TagFilm> films);
    // The first knob of the outlets with the tag, or null.
    UXKnob* knobWithTag(int tag) const;
    // The first control of the outlets (the footswitch, switches, knobs, sliders) with the tag, or null.
    UXButton* controlWithTag(int tag) const;
    // The layout record's control of a parameter, or null (an amp not built has none).
    const PanelControl* layoutControl(int id) const;
    // Places a view where the layout puts the parameter's control, `width` x `height` (fractions of the
    // panel's width) about its centre, raised by `rise`; a parameter the layout lacks leaves it unplaced.
    void placeAtLayout(juce::Component& view, int id, float width, float height, float rise = 0.0f);
    // Keeps a view of the panel's own as a child, over the controls.
    template <typename View> View& addView(std::unique_ptr<View> view)
    {
        View& kept = own(std::move(view));
        addAndMakeVisible(kept);
        return kept;
    }

private:
    const FilmStripAmpRow& filmRow;
};
