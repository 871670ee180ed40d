#include "ui/stomps/panels/TempoSyncSwap.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFaces.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/panels/FilmStripRowWith.h"

#include <algorithm>

namespace
{
// Points of drag per frame, as every panel knob turns.
constexpr float divisionDragRatio = 2.0f;

// The two pedals that share the large dial film turn their smaller controls on a small dial.
constexpr TagFilm bouncewaySmallDials[] = {{2, "WimbrelDialSmallFirst.png", "WimbrelDialSmallFilmStrip_hv.png"},
                                           {3, "WimbrelDialSmallFirst.png", "WimbrelDialSmallFilmStrip_hv.png"}};
constexpr TagFilm quiveraSmallDial[] = {{2, "WimbrelDialSmallFirst.png", "WimbrelDialSmallFilmStrip_hv.png"}};

// Sync switch, free control and division control by parameter id; the sync lights of the tape echo and
// the shape shifter stand over their controls.
constexpr TempoSyncRow tempoRows[] = {
    {"StompDelay", 5, 1, 3},
    {"StompFlanger", 6, 2, 4},
    {"StompPhaser", 3, 0, 1},
    {"StompVarroDelay", 5, 1, 3},
    {"StompOptoTremolo", 2, 0, 3},
    {"StompElectricFlanger", 5, 0, 4},
    {"StompHaldenSwellan", 3, 1, 2},
    {"StompHaldenYearnal", 5, 1, 4},
    {"StompTyranReplica", 4, 3, 5},
    {"StompDunmoreShapeShifter", 5, 3, 4, ViewPlace{0.3f, 0.04f, 0.06f, 0.06f}},
    {"StompSwell", 5, 1, 3},
    {"StompEpTapeEcho", 3, 0, 4, ViewPlace{0.5f, 0.04f, 0.06f, 0.06f}},
    {"StompCalderTapeEcho", 7, 1, 5},
    {"StompTamberBounceway", 4, 0, 5, std::nullopt, bouncewaySmallDials},
    {"StompTamberQuivera", 3, 0, 4, std::nullopt, quiveraSmallDial},
};
static_assert(std::size(tempoRows) == TempoSyncSwap::rowCount);
} // namespace

std::span<const TempoSyncRow> TempoSyncSwap::rows()
{
    return tempoRows;
}

const TempoSyncRow* TempoSyncSwap::rowOf(std::string_view className)
{
    const auto found = std::ranges::find(tempoRows, className, &TempoSyncRow::className);
    return found == std::end(tempoRows) ? nullptr : &*found;
}

// A model whose division reaches nothing (it keeps its own tempo) has no division control in its layout.
const FilmStripRow* TempoSyncSwap::filmRowOf(const TempoSyncRow& tempo)
{
    const FilmStripRow* plain = FilmStripStompPanel::rowOf(tempo.className);
    const ModelFace* face = plain ? ModelFaces::of({Catalogue::effects, plain->model}) : nullptr;
    const bool laidOut = face && std::ranges::any_of(face->panel.controls, [&tempo](const PanelControl& control)
                                                     { return control.id.value == tempo.division; });
    const TagTouch division[] = {{tempo.division, divisionPositions, divisionDragRatio}};
    return filmStripRowWith(tempo.className, tempo.films,
                            laidOut ? std::span<const TagTouch>(division) : std::span<const TagTouch>());
}

TempoSyncSwap::TempoSyncSwap(FilmStripStompPanel& owner, const TempoSyncRow& row) : panel(owner), syncRow(row) {}

void TempoSyncSwap::loadView()
{
    if (!syncRow.syncLight) return;
    syncLight.emplace();
    syncLight->setInterceptsMouseClicks(false, false);
    panel.addAndMakeVisible(*syncLight);
    const ViewPlace& place = *syncRow.syncLight;
    panel.place(*syncLight, place.x, place.y, place.width, place.height);
}

void TempoSyncSwap::afterRefresh()
{
    if (UXButton* sync = syncControl())
        sync->setValue(panel.modelParametersDelegate().section(panel.engineSection()).value(ParamId(syncRow.sync)));
    adjustKnobsVisible();
}

void TempoSyncSwap::follow(int parameter)
{
    if (parameter == syncRow.sync) adjustKnobsVisible();
}

bool TempoSyncSwap::isSynced() const
{
    const UXButton* sync = syncControl();
    return sync && sync->value() != 0.0f;
}

void TempoSyncSwap::adjustKnobsVisible()
{
    const bool synced = isSynced();
    if (syncLight) syncLight->setImage(ImageStore::shared().imageNamed(synced ? "LedOn" : "LedOff").image);
    if (UXButton* free = controlOf(syncRow.free)) free->setVisible(!synced);
    if (UXButton* division = controlOf(syncRow.division)) division->setVisible(synced);
}

UXButton* TempoSyncSwap::syncControl() const
{
    const auto found = std::ranges::find_if(panel.buttons, [this](const UXButton* b) { return b->tag() == syncRow.sync; });
    return found == panel.buttons.end() ? nullptr : *found;
}

// The knob or slider that carries the tag, whether or not it made its array.
UXButton* TempoSyncSwap::controlOf(int tag) const
{
    for (UXButton* control : panel.knob)
        if (control && control->tag() == tag) return control;
    for (UXButton* control : panel.slider)
        if (control && control->tag() == tag) return control;
    return nullptr;
}
