/*
 * Holds the constant table that describes the rocker pedals, and turns a proxy value into a slider
 * position. RockerStompPanel reads a row to decide which controls to make, which parameters they
 * carry and which modes the slider offers. The rows hold spans into the arrays above them, so
 * those arrays must outlive the rows, as constants at namespace scope do.
 */
#include "ui/stomps/panels/RockerRow.h"

#include <algorithm>

namespace
{
using enum PedalMode;

// The order is the slider's order: a mode's index here is the slider value that selects it, so
// reordering a list also changes what its proxy mapping picks.
constexpr PedalMode fourWay[] = {off, manual, autoWah, tilt};
constexpr PedalMode pitchWay[] = {off, manual, tilt};
constexpr PedalMode autoFirst[] = {off, autoWah, manual};

// c is int(4v) - 1, then 1 and 3 trade places. Below 0.5 the result is 0 (off), from 0.5 it is 3
// (tilt), from 0.75 it is 2 (autoWah), and at 1.0 it is 1 (manual).
constexpr ProxyMapping fourWayProxy{4, 1, 1, 3};

constexpr TagFilm pitchDials[] = {{1, "BigPig5DialsFilmFirst.png", "BigPig5DialsFilmstrip.png"},
                                  {2, "BigPig11DialsFilmFirst.png", "BigPig11DialsFilmstrip.png"}};
constexpr TagFilm distDials[] = {{1, "VarroDistWahDialFirst.png", "VarroDistWahDialStrip.png"},
                                 {2, "VarroDistWahDialFirst.png", "VarroDistWahDialStrip.png"}};
constexpr TagFilm contourDials[] = {{1, "MorlandWahDialFilmFirst.png", "MorlandWahDialFilm.png"},
                                    {2, "MorlandWahDialFilmFirst.png", "MorlandWahDialFilm.png"},
                                    {4, "MorlandWahDialFilmFirst.png", "MorlandWahDialFilm.png"}};
constexpr TagFilm wendoDials[] = {{2, "WendoWahDialFilmFirst", "WendoWahDialFilm"}};

constexpr int pitchSwitches[] = {4};
constexpr int distSwitches[] = {6};
constexpr int contourSwitches[] = {3};
// The panel lays switches out in this order, so tag 4 stands first, after the dial.
constexpr int wendoSwitches[] = {4, 1, 3};

// The pitch pedal's bend intervals and harmonies, as its label names them.
constexpr const char* bendNames[] = {"+Oct", "+2Oct", "-2nd", "-Oct", "-2Oct"};
// The position in the list is what the dial selects, and the number of names sets the step width:
// with eleven, a value of 0.55 gives int(5.5) = 5, "+4 +5".
constexpr const char* harmonyNames[] = {"Shallow", "Deep",   "+2 +3",  "+b3 +3", "+3 +4",      "+4 +5",
                                        "+5 +6",   "+5 +7", "-4 -b3", "-5 +4",  "-Oct +Oct "};

// The rows made here share their parameter ids, modes and proxy mapping; a pedal that differs in
// one of these needs a row written out in full.
constexpr RockerRow plainWah(int model, const char* className, const char* sample, const char* film,
                             const char* sliderSample, const char* sliderFilm)
{
    return {.model = model,
            .className = className,
            .pedalSample = sample,
            .pedalFilm = film,
            .proxyId = 4,
            .positions = fourWay,
            .proxy = fourWayProxy,
            .sliderSample = sliderSample,
            .sliderFilm = sliderFilm,
            .bypassId = 3,
            .autoId = 1,
            .tiltId = 2};
}

// Fields left out keep the defaults of RockerRow, where an id of -1 means the pedal has no such
// control.
constexpr RockerRow rows[] = {
    {.model = 40,
     .className = "StompWhammy",
     .pedalSample = "WharmonatorPedalFilmstripFirst.png",
     .pedalFilm = "WharmonatorPedalFilmstrip.png",
     .proxyId = 3,
     .positions = pitchWay,
     .proxy = {3, 0, 1, 3},
     .sliderSample = "WharmonatorTopSliderFilmFirst.png",
     .sliderFilm = "WharmonatorTopSliderFilm.png",
     .bypassId = 6,
     .tiltId = 5,
     .dials = pitchDials,
     .switches = pitchSwitches,
     .choice = {4, 1, 2, bendNames, harmonyNames}},
    plainWah(4, "StompWah", "WahPedalsFilmFirst.png", "WahPedalsFilmFirstFilm_hv.png", "WahSliderFilmFirst.png",
             "WahSliderFilm.png"),
    plainWah(57, "StompHaldenWah", "HaldenWahPedalFilmFirst.png", "HaldenWahPedalFilm.png",
             "HaldenWahSliderFilmFirst.png", "HaldenWahSliderFilm.png"),
    plainWah(39, "StompQuillomWah46", "QuillomWahPedalsFilmFirst.png", "QuillomWahPedalsFilmstrip_hv.png",
             "WahSliderFilmFirst.png", "WahSliderFilm.png"),
    {.model = 28,
     .className = "StompVarroDistWah",
     .pedalSample = "VarroDistWahPedalFirst.png",
     .pedalFilm = "VarroDistWahPedalStrip.png",
     .proxyId = 7,
     .positions = fourWay,
     .proxy = fourWayProxy,
     .sliderSample = "WahSliderFilmFirst.png",
     .sliderFilm = "WahSliderFilm.png",
     .bypassId = 5,
     .autoId = 3,
     .tiltId = 4,
     .dials = distDials,
     .switches = distSwitches},
    {.model = 67,
     .className = "StompMorlandContourWah",
     .pedalSample = "MorlandWahPedalsFilmFirst.png",
     .pedalFilm = "MorlandWahPedalsFilm.png",
     .proxyId = 7,
     .positions = autoFirst,
     .proxy = {3, 1, 1, 2},
     .sliderSample = "MorlandWahSliderFilmFirst.png",
     .sliderFilm = "MorlandWahSliderFilm.png",
     .bypassId = 6,
     .autoId = 5,
     .dials = contourDials,
     .switches = contourSwitches},
    {.model = 76,
     .className = "StompSelkWah",
     .pedalSample = "SelkWahFilmFirst.png",
     .pedalFilm = "SelkWahFilm.png",
     .proxyId = 3,
     .positions = autoFirst,
     .proxy = {2, 0},
     .sliderSample = "SelkWahSliderHandleFilmFirst.png",
     .sliderFilm = "SelkWahSliderHandleFilm.png",
     .bypassId = 2,
     .autoId = 1},
    {.model = 71,
     .className = "StompKrastWah",
     .pedalSample = "KrastOlWahPedalFilmFirst.png",
     .pedalFilm = "KrastOlWahPedalFilm.png",
     .footswitchId = 1},
    {.model = 79,
     .className = "StompWendoWah",
     .pedalSample = "WendoWahPedalFilmFirst",
     .pedalFilm = "WendoWahPedalFilm",
     .pedalRatio = 0.0f,
     .dials = wendoDials,
     .switches = wendoSwitches,
     .footswitchId = 5,
     .gate = {4, 2}},
};
} // namespace

int RockerRow::positionForProxy(float value) const
{
    // The cast truncates, so the highest result needs a value of 1.0 when the value runs from 0 to
    // 1.
    int c = int(float(proxy.steps) * value) - proxy.offset;
    if (c == proxy.swapA)
        c = proxy.swapB;
    else if (c == proxy.swapB)
        c = proxy.swapA;
    // Clamping comes after the exchange. For the mapping {3, 0, 1, 3} with three positions, 0.4
    // gives 1, is exchanged for 3 and ends at 2 (tilt), while 1.0 gives 3 and becomes 1 (manual).
    return std::clamp(c, 0, int(positions.size()) - 1);
}

std::vector<int> RockerRow::foldedIds() const
{
    std::vector<int> ids;
    // Ids of -1 are dropped, so a row without a slider yields an empty list.
    for (const int id : {bypassId, autoId, tiltId})
        if (id >= 0) ids.push_back(id);
    return ids;
}

std::span<const RockerRow, rockerRowCount> rockerRows()
{
    // The span's length is fixed, so this compiles only while rockerRowCount equals the number of
    // rows.
    return rows;
}
