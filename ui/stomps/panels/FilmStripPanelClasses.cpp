/*
 * Holds the table that ties film-strip stomp classes to their model numbers, knob pictures and
 * per-knob exceptions, and derives from it the list of makers that build panels by class name. The
 * exception tables come first because filmRows refers to them, and filmRows must precede makeRow,
 * which reads it at compile time. From there classesOf turns each row index into one maker and
 * puts the empty panel in front. The tables are constant data, so the spans and pointers handed
 * out stay valid for the life of the program.
 */
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"
#include "ui/stomps/panels/StompEmpty.h"
#include "ui/stomps/panels/StompNoiseFilter.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// Knobs whose film differs from their panel's, and panels that set their knobs up themselves.
constexpr TagFilm phazer10Films[] = {
    {0, "PhazerIntensityDialFilmFirst.png", "PhazerIntensityDialFilm.png"},
    {1, "PhazerSpeedDialFirst.png", "PhazerSpeedDial.png"},
};
// Tags 0 to 2 repeat the pair that the model's row in filmRows already names for the whole panel,
// so only tags 3 and 4 change a picture. A new blue picture has to be entered in both places.
constexpr TagFilm marlowGuvnorFilms[] = {
    {0, "MarlowGuvnorBlueDialsFirst.png", "MarlowGuvnorBlueDialsFilm.png"},
    {1, "MarlowGuvnorBlueDialsFirst.png", "MarlowGuvnorBlueDialsFilm.png"},
    {2, "MarlowGuvnorBlueDialsFirst.png", "MarlowGuvnorBlueDialsFilm.png"},
    {3, "MarlowGuvnorRedDialsFirst.png", "MarlowGuvnorRedDialsFilm.png"},
    {4, "MarlowGuvnorYellowDialsFirst.png", "MarlowGuvnorYellowDialsFilm.png"},
};
constexpr TagFilm volumeFilms[] = {{1, "VolumePedalDialFirst.png", "VolumePedalDialFilm.png"}};
// These names have no .png ending and their entries set the fourth field, which the other film
// tables here leave at its default. Tags 1 and 2 share the pair that StompWendoOverdrive uses for
// its whole panel.
constexpr TagFilm wendoDistFilms[] = {
    {0, "WendoDistSmallDialsFilmFirst", "WendoDistSmallDialsFilm", true},
    {1, "WendoDistDialsFilmFirst", "WendoDistDialsFilm", true},
    {2, "WendoDistDialsFilmFirst", "WendoDistDialsFilm", true},
};
// Even tags take the large dial and odd ones the small dial. The panel's row has null names, so a
// tag left out here has no film named for it in these tables.
constexpr TagFilm flangerDoublerFilms[] = {
    {0, "FlangerDoublerLargeDialsFilmFirst.png", "FlangerDoublerLargeDialsFilm.png"},
    {1, "FlangerDoublerSmallDialsFilmFirst.png", "FlangerDoublerSmallDialsFilm.png"},
    {2, "FlangerDoublerLargeDialsFilmFirst.png", "FlangerDoublerLargeDialsFilm.png"},
    {3, "FlangerDoublerSmallDialsFilmFirst.png", "FlangerDoublerSmallDialsFilm.png"},
    {4, "FlangerDoublerLargeDialsFilmFirst.png", "FlangerDoublerLargeDialsFilm.png"},
};
// The films of the panels whose own behaviour another family gives (lights and proxy selectors); their
// classes there set the knobs up from these rows.
constexpr TagFilm krastNoiseGateFilms[] = {
    {0, "KrastNoiseGateSmallDialFilmFirst.png", "KrastNoiseGateSmallDialFilm.png"},
    {1, "KrastNoiseGateLargeDialFilmFirst.png", "KrastNoiseGateLargeDialFilm.png"},
};
// The light row for this class brings no films, so keptRowWith copies the shared row and this one
// entry carries over unchanged to the light panel.
constexpr TagFilm starGateFilms[] = {{0, "StarGateDialFilmFirst.png", "StarGateDialFilm.png"}};
// Three knobs share one pair. keptRowWith replaces entries by tag and not by position, so the
// order 2, 0, 1 does not matter to it.
constexpr TagFilm scarlockFilms[] = {
    {2, "ScarlockKnobFilmFirst.png", "ScarlockDialFilm.png"},
    {0, "ScarlockKnobFilmFirst.png", "ScarlockDialFilm.png"},
    {1, "ScarlockKnobFilmFirst.png", "ScarlockDialFilm.png"},
};
constexpr TagFilm trebleBoosterFilms[] = {
    {0, "TrebleBoosterDialFilmFirst.png", "TrebleBoosterDialFilm.png"},
    {1, "TrebleBoosterSliderHandleFilmFirst.png", "TrebleBoosterSliderHandleFilm.png"},
};
// The tags skip 3 and 4, so a tag is not an index: tag 5 sits at index 3.
constexpr TagFilm foxPhaserFilms[] = {
    {2, "FoxPhaserFootPedalFilmFirst.png", "FoxPhaserFootPedalFilm.png"},
    {0, "FoxPhaserSideDialFilmFirst.png", "FoxPhaserSideDialFilm.png"},
    {1, "FoxPhaserSideDialFilmFirst.png", "FoxPhaserSideDialFilm.png"},
    {5, "FoxPhaserSideDialFilmFirst.png", "FoxPhaserSideDialFilm.png"},
};
// The simulator's type wheels, and the overdrive's dials as they look bypassed (running, its class gives
// them their "On" films).
constexpr TagFilm acousticSimulatorFilms[] = {
    {1, "ASABCFilmFirst.png", "ASABCFilm.png"},
    {3, "ASABCFilmFirst.png", "ASABCFilm.png"},
};
// Tag 1 repeats the panel-wide pair of the StompOCD row; tags 0 and 2 differ from it.
constexpr TagFilm ocdFilms[] = {
    {0, "OCDToneDialOffFirst.png", "OCDToneDialOffStrip.png"},
    {1, "OCDVolumeDialOffFirst.png", "OCDVolumeDialOffStrip.png"},
    {2, "OCDDriveDialOffFirst.png", "OCDDriveDialOffStrip.png"},
};
// The compressor's type knob and the phaser's intensity knob snap to four positions.
constexpr TagTouch calderCompressorTouch[] = {{0, 4, 16.0f}};
// Tag 0 is the knob to which phazer10Films gives the intensity film, so the two tables must agree
// on the tag; the speed knob, tag 1, gets no touch entry.
constexpr TagTouch phazer10Touch[] = {{0, 4, 50.0f}};

// Nine rows share this pair, models 5, 6, 10 and 47 to 52, so a change here changes the picture of
// them all.
constexpr const char* chorusSample = "ChorusDialsFilmFirst.png";
constexpr const char* chorusFilm = "ChorusDialsFilmFirstFilm_hv.png";

// Every plain film-strip panel, the ones other families derive from, and the acoustic models (47-52),
// which have no panel of their own and show the base's film.
constexpr FilmStripRow filmRows[] = {
    {0, "StompDelay", "DelayDialsFilmFirst.png", "DelayDialsFilmFirstFilm_hv.png"},
    {1, "StompFuzz", "FuzzDialFilmstripFirst.png", "FuzzDialFilmstrip_hv.png"},
    {2, "StompDistortion", "DistortionDialsFilmFirst.png", "DistortionDialsFilmFirstFilm_hv.png"},
    {3, "StompOverdrive", "OverdriveDialFilmstripFirst.png", "OverdriveDialFilmstrip_hv.png"},
    {5, "StompEnvFilter", chorusSample, chorusFilm},
    {6, "StompChorus", chorusSample, chorusFilm},
    {7, "StompFlanger", "FlangerDialFilmstripFirst.png", "FlangerDialFilmstrip_hv.png"},
    {8, "StompPhaser", "PhaserDialsFilmstripFirst.png", "PhaserDialsFilmstrip_hv.png"},
    {9, "StompOctaver", "NoiseFilterFirstDial.png", "NoiseFilterDialsFilmstrip_hv.png"},
    {10, "StompNoiseFilter", chorusSample, chorusFilm},
    {12, "StompCompressor", "CompressorDialsFilmFirst.png", "CompressorDialsFilmFirstFilm_hv.png"},
    {13, "StompLimiter", "LimiterDialsFilmFirst.png", "LimiterDialsFilmFirstFilm_hv.png"},
    {14, "StompReverb", "ReverbDialsFilmFirst.png", "ReverbDialsFilmFirstFilm_hv.png"},
    {17, "StompCalderMixtel", "MixtelDialsFilmstripFirst.png", "MixtelDialsFilmFirstFilm_hv.png"},
    {18, "StompCalderOverdrive", "CalderOverdriveDialFilmstripFirst.png", "CalderOverdriveDialFilmstrip.png"},
    {19, "StompCalderTapeEcho", "TapeEchoDialsFilmstripFirst.png", "TapeEchoDialsFilmFirstFilm_hv.png"},
    {20, "StompCalderPhaser", "PhaserLeftSideDialsFilmstripFirst.png", "PhaserLeftSideDialsFilmFirstFilm_hv.png"},
    {21, "StompCalderCompressor", "CalderCompressorDialFilmstripFirst.png", "CalderCompressorDialFilmstrip.png", {},
     calderCompressorTouch},
    {22, "StompDouble", "SilverVocalDialFirst.png", "SilverVocalDialMatrix.png"},
    {27, "StompVarroGate", "VarroGateDialFirst.png", "VarroGateDialStrip.png"},
    {29, "StompVarroOctoBlue", "FuzzDialFilmstripFirst.png", "FuzzDialFilmstrip_hv.png"},
    {30, "StompVarroBooster", "VarroGateDialFirst.png", "VarroGateDialStrip.png"},
    {31, "StompVarroXChorus", "VarroXChorusDialFirst.png", "VarroXChorusDialStrip.png"},
    {32, "StompVarroDelay", "VarroDelayDialFirst.png", "VarroDelayDialStrip.png"},
    {33, "StompTyranMoeller", "TyranMoellerDialsFilmFirst.png", "TyranMoellerDialsFilmFirstFilm_hv.png"},
    {34, "StompBigPig", "VarroGateDialFirst.png", "VarroGateDialStrip.png"},
    {35, "StompMetalDistortion", "MetalDistortionDialsFilmFirst.png", "MetalDistortionDialsFilmFirstFilm_hv.png"},
    {36, "StompQuillomFuzzAge", "FlangerDialFilmstripFirst.png", "FlangerDialFilmstrip_hv.png"},
    {37, "StompQuillomOctavia", "QuillomOctaVDialsFilmFirst.png", "QuillomOctaVDialsFilmStrip_hv.png"},
    {38, "StompQuillomUniVibe", "QuillomUniVDialsFilmFirst.png", "QuillomUniVDialsFilmStrip_hv.png"},
    {41, "StompXFlanger", "PhaserDialsFilmstripFirst.png", "PhaserDialsFilmstrip_hv.png"},
    {42, "StompTamberBounceway", "WimbrelDialLargeFirst.png", "WimbrelDialLargeFilmStrip_hv.png"},
    {43, "StompTamberRoadburn", "WimbrelDialLargeFirst.png", "WimbrelDialLargeFilmStrip_hv.png"},
    {44, "StompTamberQuivera", "WimbrelDialLargeFirst.png", "WimbrelDialLargeFilmStrip_hv.png"},
    {45, "StompAcousticSimulator", "ASDialFilmFirst.png", "ASDialFilmStrip.png", acousticSimulatorFilms},
    {46, "StompOCD", "OCDVolumeDialOffFirst.png", "OCDVolumeDialOffStrip.png", ocdFilms},
    {47, "StompAcoustic12String", chorusSample, chorusFilm},
    {48, "StompAcousticBassMaker", chorusSample, chorusFilm},
    {49, "StompAcousticBodyModeler", chorusSample, chorusFilm},
    {50, "StompAcousticCompressor", chorusSample, chorusFilm},
    {51, "StompAcousticGraphicEQ", chorusSample, chorusFilm},
    {52, "StompAcousticParametricEQ", chorusSample, chorusFilm},
    {53, "StompHaldenBooster", "HaldenBoosterDialFilmFirst.png", "HaldenBoosterDialFilm.png"},
    {54, "StompHaldenHoldfast", "HaldenYearnalDialFilmFirst.png", "HaldenYearnalDialFilm.png"},
    {55, "StompHaldenSwellan", "HaldenSwellanDialFilmFirst.png", "HaldenSwellanDialFilm.png"},
    {56, "StompHaldenYearnal", "HaldenYearnalDialFilmFirst.png", "HaldenYearnalDialFilm.png"},
    {58, "StompCrusher", "CrusherDialFIlmFirst.png", "CrusherDialFIlm.png"},
    {59, "StompDComp", "DCompDialFilmFirst.png", "DCompDialFilm.png"},
    {60, "StompElectricFlanger", "ElectricFlangerDialFilmFirst.png", "ElectricFlangerDialFilm.png"},
    {61, "StompFeedback", "FeedbackDialsFIlmFirst.png", "FeedbackDialsFIlm.png"},
    {62, "StompPhazer10", "PhazerSpeedDialFirst.png", "PhazerSpeedDial.png", phazer10Films, phazer10Touch},
    {63, "StompSwell", "SwellDialFilmFirst.png", "SwellDialFilm.png"},
    {64, "StompTyranReplica", "TyranReplicaFilmFirst.png", "TyranReplicaFilm.png"},
    {65, "StompWendlowPinnacleRuduri", "WendlowPinnacleDialsFilmFirst.png", "WendlowPinnacleDialsFilm.png"},
    {66, "StompDunmoreShapeShifter", "ShapeShifterDialsFilmFirst.png", "ShapeShifterDialsFilm.png"},
    {70, "StompKrastNoiseGate", nullptr, nullptr, krastNoiseGateFilms},
    {72, "StompFlangerDoubler", nullptr, nullptr, flangerDoublerFilms},
    {73, "StompStarGate", nullptr, nullptr, starGateFilms},
    {74, "StompScarlock", nullptr, nullptr, scarlockFilms},
    {75, "StompTrebleBooster", nullptr, nullptr, trebleBoosterFilms},
    {77, "StompFoxPhaser", nullptr, nullptr, foxPhaserFilms},
    {80, "StompWendoDist", nullptr, nullptr, wendoDistFilms},
    {81, "StompWendoOverdrive", "WendoDistDialsFilmFirst", "WendoDistDialsFilm"},
    {82, "StompTubeDriver", "TubeOverdriveDialsFilmFirst", "TubeOverdriveDialsFilm"},
    {84, "StompVolume", "VolumePedalFirst.png", "VolumePedalFilm.png", volumeFilms},
    {85, "StompBassOctaver", "BassODDialFirst.png", "BassODDialFilm.png"},
    {86, "StompBassOD", "BassODDialFirst.png", "BassODDialFilm.png"},
    {87, "StompOptoTremolo", "OptoTremoloDialFirst.png", "OptoTremoloDialFilm.png"},
    {88, "StompEpTapeEcho", "TapeEchoDialsFirst.png", "TapeEchoDialsFilm.png"},
    {89, "StompMarlowGuvnor", "MarlowGuvnorBlueDialsFirst.png", "MarlowGuvnorBlueDialsFilm.png", marlowGuvnorFilms},
    {90, "StompTyranMudhoney", "TyranMudhoneyDialsFirst.png", "TyranMudhoneyDialsFilm.png"},
    {91, "StompPowerGrid", "PowerGridDialFilmFirst.png", "PowerGridDialFilm.png"},
};

// Makes the panel of one table row. The row is a template argument because a maker is called with
// no arguments, so each index gets a function of its own. The index is the place in filmRows and
// not the model number: the table has no model 4, so index 4 is model 5, StompEnvFilter.
template <size_t row> std::unique_ptr<StompControllerBase> makeRow()
{
    // Settled at compile time for each row. Only index 9, model 10, yields a StompNoiseFilter. The
    // test is on the model number, so the row may move within the table, while renumbering it
    // would silently make a plain panel.
    if constexpr (filmRows[row].model == 10)
        return std::make_unique<StompNoiseFilter>(filmRows[row]);
    else
        return std::make_unique<FilmStripStompPanel>(filmRows[row]);
}

// The empty panel has no film row, so it needs a maker outside the template, and
// FilmStripStompPanel::rowOf gives null for its name.
std::unique_ptr<StompControllerBase> makeEmpty()
{
    return std::make_unique<StompEmpty>();
}

// Expands the row indices into one array entry each, plus one for the empty panel. Indices 0 and 1
// alone would give three entries: StompEmpty, StompDelay, StompFuzz. Without the + 1 there would
// be more initialisers than elements and the build would fail.
template <size_t... row> constexpr auto classesOf(std::index_sequence<row...>)
{
    return std::array<StompPanelClass, sizeof...(row) + 1>{
        StompPanelClass{"StompEmpty", &makeEmpty}, StompPanelClass{filmRows[row].className, &makeRow<row>}...};
}

// The sequence is as long as filmRows, so a new row gets its maker with no other edit here.
constexpr auto filmClasses = classesOf(std::make_index_sequence<std::size(filmRows)>());
} // namespace

std::span<const FilmStripRow> FilmStripStompPanel::rows()
{
    return filmRows;
}

// Finds a row by exact text, walking the table from the start: StompFuzz gives the row of model 1,
// StompEmpty gives null. The pointer leads to the shared row, without the films that
// filmStripRowWith may add to its own copy.
const FilmStripRow* FilmStripStompPanel::rowOf(std::string_view className)
{
    const auto found = std::ranges::find_if(filmRows, [className](const FilmStripRow& r) { return r.className == className; });
    return found == std::end(filmRows) ? nullptr : found;
}

// Entry 0 is StompEmpty, so entry n + 1 belongs to row n of FilmStripStompPanel::rows() and the
// two spans cannot share an index. Classes with a light, such as StompCalderPhaser, are listed
// too, but their maker here builds a FilmStripStompPanel without an EngineLight.
std::span<const StompPanelClass> filmStripPanelClasses()
{
    return filmClasses;
}
