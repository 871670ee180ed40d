// The film-strip rows of every amp panel class that has them, and the plain film-strip panels, the channel
// and lamp panels and the panels with small mechanisms of their own.
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"
#include "ui/amps/panels/FilmStripAmpPanel.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
using enum FilmNaming;

// The five Tamber rows with constant naming use this pair on every device, except for tablet knobs
// covered by a dial set below; AmpTamberGW30 uses it on the phone only.
constexpr const char* tamberSample = "TamberAmpDialFirst.png";
constexpr const char* tamberFilm = "TamberAmpDialFilmStrip_hv.png";
// The two names are easily confused: the one ending in First is the sample, the one ending in
// FirstFilm_hv the film. Both rows that use the pair are targeted, so the suffix goes in before
// ".png".
constexpr const char* corvaneSample = "65CorvaneDialsFilmstripFirst.png";
constexpr const char* corvaneFilm = "65CorvaneDialsFilmFirstFilm_hv.png";
constexpr const char* brolloSample = "BrolloDialsFilmstripFirst.png";
constexpr const char* brolloFilm = "BrolloDialsFilmFirstFilm_hv.png";
// Shared by five of the Calder 57 rows. AmpCalder57CustomPellin takes it on the phone only, as its
// tablet pair is the large dial.
constexpr const char* chickenheadSample = "SmallChickenheadDialFirst.png";
constexpr const char* chickenheadFilm = "SmallChickenheadDialFilm.png";
// The "@2x" belongs to the name as written: both rows that use this pair have constant naming, so
// nothing is inserted.
constexpr const char* svtvrSample = "AmblerSVTVRDialFirst@2x.png";
constexpr const char* svtvrFilm = "AmblerSVTVRDialFilm@2x.png";
constexpr const char* goldSample = "Brit9000MarlowGoldDialsFilmFirst";
constexpr const char* goldFilm = "Brit9000MarlowGoldDialsFilm";

// The Tamber heads' tablet dial sets: big, small and the other heads' dials.
constexpr const char* bigSample = "C50BigDialFirst.png";
constexpr const char* bigFilm = "C50BigDial.png";
constexpr const char* smallSample = "C50SmallDialFirst.png";
constexpr const char* smallFilm = "C50SmallDial.png";
// Tags 0 to 2 are big dials, 3 to 5 small ones. These sets are read on the tablet only; a knob
// whose tag is not listed stays on the row's general film.
constexpr TagFilm crestline50Dials[] = {{0, bigSample, bigFilm},     {1, bigSample, bigFilm},
                                        {2, bigSample, bigFilm},     {3, smallSample, smallFilm},
                                        {4, smallSample, smallFilm}, {5, smallSample, smallFilm}};
// Grouped by film and not by tag: the big dials are 0, 1 and 5. Order within a set does not
// matter, since no tag occurs twice.
constexpr TagFilm tv50Dials[] = {{0, bigSample, bigFilm},     {1, bigSample, bigFilm},
                                 {5, bigSample, bigFilm},     {2, smallSample, smallFilm},
                                 {3, smallSample, smallFilm}, {4, smallSample, smallFilm}};
constexpr TagFilm gw200Dials[] = {{0, bigSample, bigFilm},
                                  {1, bigSample, bigFilm},
                                  {2, smallSample, smallFilm},
                                  {3, smallSample, smallFilm},
                                  {4, smallSample, smallFilm}};
// Covers tags 0 to 9 without a big dial: 2, 3, 4 and 7 use the B200 pair and the other six the
// common small one.
constexpr TagFilm boomhall200Dials[] = {
    {0, smallSample, smallFilm}, {1, smallSample, smallFilm}, {5, smallSample, smallFilm},
    {6, smallSample, smallFilm}, {8, smallSample, smallFilm}, {9, smallSample, smallFilm},
    {2, "B200SmallDialFirst.png", "B200SmallDial.png"},       {3, "B200SmallDialFirst.png", "B200SmallDial.png"},
    {4, "B200SmallDialFirst.png", "B200SmallDial.png"},       {7, "B200SmallDialFirst.png", "B200SmallDial.png"}};
// Tags 0 and 2 use the same pair that AmpTamberGW30 takes for its whole panel on the tablet.
constexpr TagFilm wimbrelDials[] = {
    {1, bigSample, bigFilm}, {0, "GW30DialFirst.png", "GW30Dial.png"}, {2, "GW30DialFirst.png", "GW30Dial.png"}};

// Knobs on films of their own on every device, the knobs with detents and those with a slower drag.
constexpr TagFilm garrowKesselFilms[] = {{3, "GWRedDialsFirst.png", "GWRedDials.png"},
                                         {4, "GWRedDialsFirst.png", "GWRedDials.png"}};
// Tag 4 appears here and in the ratios below because film and drag are separate settings of the
// same knob; a new tag must go into each list it needs.
constexpr TagFilm kvlclFilms[] = {{4, "KVLCLFreqDialFirst.png", "KVLCLFreqDialFilm.png"}};
// Applied on every device through knobWithTag, so the tag has to be a knob's; for any other tag
// the entry does nothing.
constexpr TagRatio kvlclRatios[] = {{4, 40.0f}};
constexpr TagFilm svt4ProFilms[] = {{8, "AmblerSVT4ProFreqDialFirst.png", "AmblerSVT4ProFreqDialFilm.png"}};
constexpr TagRatio svt4ProRatios[] = {{8, 40.0f}};
// These names go through the row's naming rule too. AmpAcoustic360 is targeted, so the tablet
// looks for "360BassRangeDialFirst_ipad.png".
constexpr TagFilm acoustic360Films[] = {{3, "360BassRangeDialFirst.png", "360BassRangeDialFilm.png"}};
// Reaches the panel with the layout, as loadView passes the row's touches to loadLayout; films and
// ratios are applied separately in setupKnobsConnections.
constexpr TagTouch acoustic360Range[] = {{3, 5, 5.0f}};
// The chorus/vibrato selector is the row's parameter 10 ("VibChr").
constexpr TagFilm jazzAmp120Films[] = {{10, "JazzAmpDialsChorusVibFirst%@.png", "JazzAmpDialsChorusVibFilm%@.png"}};
// The 3 and the 10.0 equal ChorusVibeAmpPanel's positions and dragRatio, which that panel sets on
// the same parameter's control at every refresh; change them together.
constexpr TagTouch jazzAmp120VibChr[] = {{10, 3, 10.0f}};
constexpr TagTouch britishCopper30TBSwitchKnob[] = {{7, 2, 30.0f}};

// The inner braces hold the plain row; after them come the naming, the tablet pair, the tablet
// dial set and the ratios. Members left out at the end take their defaults, so a row without a
// naming is constant. Reaching a later member means spelling out those before it, as AmpKVLCL does
// with two nulls and an empty set ahead of its ratios. Model numbers rise with gaps: 24, 25, 30,
// 33, 34 and 50 belong to the rows in channelBodyAmpRows.
constexpr FilmStripAmpRow rows[] = {
    {{0, "AmpClean", "CalderDialsFilmFirst.png", "CalderDialsFilmStrip_hv.png"}, targeted},
    {{1, "AmpCrunch", "CordaDialsFilmFirst.png", "CordaDialsFilmFirstFilm_hv.png"}, targeted},
    {{2, "AmpLead", "MarlowDialsFilmFirst.png", "MarlowDialsFilmStrip_hv.png"}, targeted},
    {{3, "AmpMetal", "HaldenDialsFilmFirst.png", "HaldenDialsFilmStrip_hv.png"}, targeted},
    {{4, "AmpBass", "AmblerDialsFilmFirst.png", "AmblerDialsFilmStrip_hv.png"}, targeted},
    {{5, "AmpCalderCorvaneReverb", corvaneSample, corvaneFilm}, targeted},
    {{6, "AmpCalderVelmira", "VelmiraDialsFilmstripFirst.png", "VelmiraDialsFilmFirstFilm_hv.png"}},
    {{7, "AmpCalderTindle", "TindleDialsFilmstripFirst.png", "TindleDialsFilmFirstFilm_hv.png"}},
    {{8, "AmpCalderBrollo", brolloSample, brolloFilm}},
    {{9, "AmpCalderRuduriReverb", corvaneSample, corvaneFilm}, targeted},
    {{10, "AmpMarlowAFD", "MarlowDialAFDFirst.png", "MarlowDialAFDStrip.png"}, targeted},
    {{11, "AmpMarlowJCM", "MarlowDialJCMFirst.png", "MarlowDialJCMStrip.png"}, targeted},
    {{12, "AmpSalernoSLO100", "SalernoSLO100DialsFilmFirst.png", "SalernoSLO100DialsFilm_hv.png"}, targeted},
    {{13, "AmpAmblerB15W", "AmblerB15WDialsFilmFirst.png", "AmblerB15WDialsFilm_hv.png"}, targeted},
    {{14, "AmpCalderDualStelvar", "CalderDualStelvarDialFilmFirst.png", "CalderDualStelvarDialFilmStrip_hv.png"},
     targeted},
    {{15, "AmpMarlowJTM45", "MarlowJTM45DialFilmFirst.png", "MarlowJTM45DialFilmStrip_hv.png"}, targeted},
    {{16, "AmpPelham5150", "PelhamFirst.png", "PelhamDial.png"}},
    {{17, "AmpRadleyWarhead", "RadleyDialFirst.png", "RadleyDial.png"}},
    {{18, "AmpTamberGW200", tamberSample, tamberFilm}, constant, nullptr, nullptr, gw200Dials},
    {{19, "AmpTamberGW30", tamberSample, tamberFilm}, chosen, "GW30DialFirst.png", "GW30Dial.png"},
    {{20, "AmpTamberTV50", tamberSample, tamberFilm}, constant, nullptr, nullptr, tv50Dials},
    {{21, "AmpTamberCrestline50", tamberSample, tamberFilm}, constant, nullptr, nullptr, crestline50Dials},
    {{22, "AmpTamberBoomhall200", tamberSample, tamberFilm}, constant, nullptr, nullptr, boomhall200Dials},
    {{23, "AmpTamberWimbrel", tamberSample, tamberFilm}, constant, nullptr, nullptr, wimbrelDials},
    {{26, "AmpAmblerSVT4Pro", "AmblerSVT4ProDialFirst.png", "AmblerSVT4ProDialFilm.png", svt4ProFilms},
     constant, nullptr, nullptr, {}, svt4ProRatios},
    {{31, "AmpHaldenTripleXenode", "HaldenXenodeDialFilmFirst.png", "HaldenXenodeDialFilm.png"}},
    {{32, "AmpHaldenKV30", "KV30DialNotPulledFilmFirst%@.png", "KV30DialNotPulledFilm%@.png"}, formatted},
    {{35, "AmpBritishCopper30TB", "Corda30TBDialsFirst.png", "Corda30TBDialsFilm.png", {}, britishCopper30TBSwitchKnob},
     targeted},
    {{36, "AmpVintageMetalLead", "MarlowDialsFilmFirst_iphone.png", "MarlowDialsFilmStrip_hv_iphone.png"}},
    {{37, "AmpAcoustic360", "360BassDialFirst.png", "360BassDialFilm.png", acoustic360Films, acoustic360Range},
     targeted},
    {{38, "AmpCalder57Rookley", chickenheadSample, chickenheadFilm}},
    {{39, "AmpCalder57CustomPellin", chickenheadSample, chickenheadFilm},
     chosen,
     "LargeChickenheadDialFirst.png",
     "LargeChickenheadDialFilm.png"},
    {{40, "AmpCalder57CustomRuduri", chickenheadSample, chickenheadFilm}},
    {{41, "AmpCalder57CustomZarAza", chickenheadSample, chickenheadFilm}},
    {{42, "AmpCalder57CustomCorvaneAmp", chickenheadSample, chickenheadFilm}},
    {{43, "AmpCalder65DovavOdozar", "OrielReverbDialFirst.png", "OrielReverbDialFilm.png"}},
    {{44, "AmpCalder53Brollo", brolloSample, brolloFilm}},
    {{45, "AmpAmblerSVTVR", svtvrSample, svtvrFilm}},
    {{46, "AmpAmblerB15Heritage", "AmblerB15HDialFirst@2x.png", "AmblerB15HDialFilm@2x.png"}},
    {{47, "AmpAmblerV4BR", svtvrSample, svtvrFilm}},
    {{48, "AmpDrKZWreck", "DrKZWreckDialsFilmFirst.png", "DrKZWreckDialsFilm.png"}},
    {{49, "AmpTamberPairbrel", "PairbrelLargeDialFilmFirst.png", "PairbrelLargeDialFilm.png"}},
    {{51, "AmpSkyHarborJCA100H", "SkyHarborJCA100HDialsFilmFirst.png", "SkyHarborJCA100HDialsFilm.png"}},
    {{52, "AmpRadleyRG100", nullptr, nullptr}},
    {{53, "AmpRowanJC120", "KrastolRowanDialFilmFirst.png", "KrastolRowanDialFilm.png"}},
    {{54, "AmpXJTripleAC30", "iPadXJAC30DialFilmFirst.png", "iPadXJAC30DialFilm.png"}},
    {{55, "AmpXJOrbel", "OrbelAmpDialFilmFirst.png", "OrbelAmpDialFilm.png"}},
    {{56, "AmpBrit9000", goldSample, goldFilm}},
    {{57, "AmpBritSilver", "BritSilverDialsFilmFirst", "BritSilverDialsFilm"}},
    {{58, "AmpRedPig", goldSample, goldFilm}},
    {{59, "AmpBritValvePre", "BritValvePreDialFilmFirst", "BritValvePreDialFilm"}},
    {{60, "AmpSJ50", "SJ50_FilmFirst", "SJ50_Film"}},
    {{61, "AmpWendoVM", goldSample, goldFilm}},
    {{62, "AmpBoston100", "XP100_FilmFirst", "XP100_Film"}},
    {{63, "AmpKVL500", "KVL500DialsFirst.png", "KVL500DialsFilm.png"}},
    {{64, "AmpKVLCL", "KVLCLDialsFirst.png", "KVLCLDialsFilm.png", kvlclFilms}, constant, nullptr, nullptr, {},
     kvlclRatios},
    {{65, "AmpGarrowKessel", "GWGreenDialsFirst.png", "GWGreenDials.png", garrowKesselFilms}},
    {{66, "AmpTrellisArdenAH250", "BA250GreenDialFirst.png", "BA250GreenDial.png"}},
    {{67, "AmpQV1200", "QV1200DialFirst%@.png", "QV1200DialFilm%@.png"}, formatted},
    {{68, "AmpSilverTwelve", "SilverTwelveAmpDialsFirst%@.png", "SilverTwelveAmpDialsFilm%@.png"}, formatted},
    {{69, "AmpHiAmp", "HiAmpDialFirst%@.png", "HiAmpDialFilm%@.png"}, formatted},
    {{70, "AmpJazzAmp120", "JazzAmpDialsFirst%@.png", "JazzAmpDialsFilm%@.png", jazzAmp120Films, jazzAmp120VibChr},
     formatted},
    {{71, "AmpSkyHarborJCA20H", "SkyHarborJCA20HDialsFirst%@.png", "SkyHarborJCA20HDialsFilm%@.png"}, formatted},
    {{72, "AmpBrit8000", "Brit8000MarlowGoldDialsFilmFirst%@", "Brit8000MarlowGoldDialsFilm%@.png"}, formatted},
    {{73, "AmpCalderQW500", "QW500DialsFilmFirst%@.png", "QW500DialsFilm%@.png"}, formattedCapital},
};

// A maker takes no arguments, so the row is fixed at compile time and each row gets a function of
// its own. The index is the place in the table, not the model: AmpAmblerSVT4Pro is model 26 at
// index 24. The panel keeps a reference to its row, which the constant table keeps valid.
template <size_t row> std::unique_ptr<AmpControllerBase> makeRow()
{
    return std::make_unique<FilmStripAmpPanel>(rows[row]);
}

// Expands the index pack into one entry per row, in table order: index 0 pairs "AmpClean" with
// makeRow<0>, index 1 "AmpCrunch" with makeRow<1>. The argument has no name because only its type,
// which carries the indices, is used.
template <size_t... row> constexpr auto classesOf(std::index_sequence<row...>)
{
    return std::array<AmpPanelClass, sizeof...(row)>{AmpPanelClass{rows[row].plain.className, &makeRow<row>}...};
}

// Sized from the table, so a new row brings its class entry along without a change here. Every row
// gets one: AmpHaldenTripleXenode is therefore listed both here, with the plain panel, and in
// channelBodyAmpPanelClasses, with a panel of its own.
constexpr auto classes = classesOf(std::make_index_sequence<std::size(rows)>());
} // namespace

std::span<const FilmStripAmpRow> filmStripAmpRows()
{
    return rows;
}

// Scans the table from the start and returns the first match. Names are compared as text, with
// case, and must match in full.
const FilmStripAmpRow* filmStripAmpRowOf(std::string_view className)
{
    const auto found = std::ranges::find_if(rows, [className](const FilmStripAmpRow& r)
                                            { return r.plain.className == className; });
    // The search over a plain array yields a pointer to the row itself, so it can be returned as
    // it is and stays valid while the program runs.
    return found == std::end(rows) ? nullptr : found;
}

// Hands out names and makers only; a panel comes into being when a maker is called, and the caller
// then owns it.
std::span<const AmpPanelClass> filmStripAmpPanelClasses()
{
    return classes;
}
