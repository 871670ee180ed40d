// The amp panels with moving parts, meters and lamps, stepped selectors and an effects section.
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"
#include "ui/amps/panels/AmpBoston100.h"
#include "ui/amps/panels/AmpBritSilver.h"
#include "ui/amps/panels/AmpCalder53Brollo.h"
#include "ui/amps/panels/AmpCalder57CustomRuduri.h"
#include "ui/amps/panels/AmpHaldenKV30.h"
#include "ui/amps/panels/AmpXJOrbel.h"
#include "ui/amps/panels/AmpXJTripleAC30.h"
#include "ui/amps/panels/CableAmpPanel.h"
#include "ui/amps/panels/ChorusVibeAmpPanel.h"
#include "ui/amps/panels/IndicatorAmpPanel.h"
#include "ui/amps/panels/ThreeWaySwitchAmpPanel.h"
#include "ui/stomps/panels/FilmStripRowWith.h"

#include <algorithm>
#include <string_view>

namespace
{
// What the family's panels give some knobs beyond the shared rows: the chorus/vibrato selector's film and
// detents, the red gain dial, the echo head's stepped knobs and the combo's effect slider and divisions.
constexpr TagFilm rowanSelector[] = {{10, "KrastolRowanDialChorusVibFilmFirst.png", "KrastolRowanDialChorusVibFilm.png"}};
constexpr TagTouch threeDetents[] = {{10, 3, 10.0f}};
constexpr TagFilm redGain[] = {{2, "BA250RedDialFirst.png", "BA250RedDial.png"}};
constexpr TagTouch bostonSteps[] = {{1, 3, 30.0f}, {2, 4, 30.0f}, {3, 2, 30.0f}, {4, 2, 30.0f}, {5, 2, 30.0f}};
constexpr TagTouch ac30Steps[] = {{4, 2, 30.0f}, {11, 13, 2.0f}, {12, 13, 2.0f}};

struct OwnKnobs
{
    std::string_view className;
    std::span<const TagFilm> films;
    std::span<const TagTouch> touches;
};
constexpr OwnKnobs ownKnobs[] = {
    {"AmpRowanJC120", rowanSelector, threeDetents},
    {"AmpTrellisArdenAH250", redGain, {}},
    {"AmpBoston100", {}, bostonSteps},
    {"AmpXJTripleAC30", {}, ac30Steps},
};

// The class's shared row, with the knobs its panel gives films or touches of their own.
const FilmStripAmpRow* rowOf(std::string_view className)
{
    const auto own = std::ranges::find(ownKnobs, className, &OwnKnobs::className);
    if (own == std::end(ownKnobs)) return filmStripAmpRowOf(className);
    return keptRowWith(
        className, filmStripAmpRowOf(className), [](FilmStripAmpRow& row) -> FilmStripRow& { return row.plain; },
        own->films, own->touches);
}

// A panel of a class with no row of its own.
template <typename Panel, const char* name> std::unique_ptr<AmpControllerBase> make()
{
    const FilmStripAmpRow* film = rowOf(name);
    return film ? std::make_unique<Panel>(*film) : nullptr;
}

// A panel of a class driven by a row of its family (`Panel::rowOf`).
template <typename Panel, const char* name> std::unique_ptr<AmpControllerBase> makeFromRow()
{
    const FilmStripAmpRow* film = rowOf(name);
    const auto* own = Panel::rowOf(name);
    return film && own ? std::make_unique<Panel>(*film, *own) : nullptr;
}

constexpr char orbel[] = "AmpXJOrbel", brollo[] = "AmpCalder53Brollo", ruduri[] = "AmpCalder57CustomRuduri",
               britSilver[] = "AmpBritSilver", hiAmp[] = "AmpHiAmp", silverTwelve[] = "AmpSilverTwelve",
               corvane[] = "AmpCalder57CustomCorvaneAmp", qv1200[] = "AmpQV1200", v4br[] = "AmpAmblerV4BR",
               svtvr[] = "AmpAmblerSVTVR", rowan[] = "AmpRowanJC120", jazz[] = "AmpJazzAmp120",
               svt4Pro[] = "AmpAmblerSVT4Pro", kvl500[] = "AmpKVL500", ah250[] = "AmpTrellisArdenAH250",
               kv30[] = "AmpHaldenKV30", boston[] = "AmpBoston100", ac30[] = "AmpXJTripleAC30";

constexpr AmpPanelClass family[] = {
    {orbel, &make<AmpXJOrbel, orbel>},
    {brollo, &make<AmpCalder53Brollo, brollo>},
    {ruduri, &make<AmpCalder57CustomRuduri, ruduri>},
    {britSilver, &make<AmpBritSilver, britSilver>},
    {hiAmp, &makeFromRow<CableAmpPanel, hiAmp>},
    {silverTwelve, &makeFromRow<CableAmpPanel, silverTwelve>},
    {corvane, &makeFromRow<CableAmpPanel, corvane>},
    {qv1200, &makeFromRow<CableAmpPanel, qv1200>},
    {v4br, &makeFromRow<ThreeWaySwitchAmpPanel, v4br>},
    {svtvr, &makeFromRow<ThreeWaySwitchAmpPanel, svtvr>},
    {rowan, &makeFromRow<ChorusVibeAmpPanel, rowan>},
    {jazz, &makeFromRow<ChorusVibeAmpPanel, jazz>},
    {svt4Pro, &makeFromRow<IndicatorAmpPanel, svt4Pro>},
    {kvl500, &makeFromRow<IndicatorAmpPanel, kvl500>},
    {ah250, &makeFromRow<IndicatorAmpPanel, ah250>},
    {kv30, &makeFromRow<AmpHaldenKV30, kv30>},
    {boston, &make<AmpBoston100, boston>},
    {ac30, &make<AmpXJTripleAC30, ac30>},
};
} // namespace

std::span<const AmpPanelClass> movingPartAmpPanelClasses()
{
    return family;
}
