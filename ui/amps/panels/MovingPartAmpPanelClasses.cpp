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
#include "ui/amps/panels/LampAmpPanel.h"
#include "ui/amps/panels/ThreeWaySwitchAmpPanel.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr TagFilm rowanSelector[] = {{10, "KrastolRowanDialChorusVibFilmFirst.png", "KrastolRowanDialChorusVibFilm.png"}};
constexpr TagFilm jazzSelector[] = {{10, "JazzAmpDialsChorusVibFirst_ipad.png", "JazzAmpDialsChorusVibFilm_ipad.png"}};
constexpr TagFilm redGain[] = {{2, "BA250RedDialFirst.png", "BA250RedDial.png"}};
constexpr TagTouch threeDetents[] = {{10, 3, 10.0f}};
constexpr TagTouch bostonSteps[] = {{1, 3, 30.0f}, {2, 4, 30.0f}, {3, 2, 30.0f}, {4, 2, 30.0f}, {5, 2, 30.0f}};
constexpr TagTouch ac30Steps[] = {{4, 2, 30.0f}, {11, 13, 2.0f}, {12, 13, 2.0f}};

// The film rows of the family's classes.
constexpr FilmStripRow familyRows[] = {
    {26, "AmpAmblerSVT4Pro", "AmblerSVT4ProDialFirst.png", "AmblerSVT4ProDialFilm.png"},
    {32, "AmpHaldenKV30", "KV30DialNotPulledFilmFirst_ipad.png", "KV30DialNotPulledFilm_ipad.png"},
    {40, "AmpCalder57CustomRuduri", "SmallChickenheadDialFirst.png", "SmallChickenheadDialFilm.png"},
    {42, "AmpCalder57CustomCorvaneAmp", "SmallChickenheadDialFirst.png", "SmallChickenheadDialFilm.png"},
    {44, "AmpCalder53Brollo", "BrolloDialsFilmstripFirst.png", "BrolloDialsFilmFirstFilm_hv.png"},
    {45, "AmpAmblerSVTVR", "AmblerSVTVRDialFirst@2x.png", "AmblerSVTVRDialFilm@2x.png"},
    {47, "AmpAmblerV4BR", "AmblerSVTVRDialFirst@2x.png", "AmblerSVTVRDialFilm@2x.png"},
    {53, "AmpRowanJC120", "KrastolRowanDialFilmFirst.png", "KrastolRowanDialFilm.png", rowanSelector, threeDetents},
    {54, "AmpXJTripleAC30", "iPadXJAC30DialFilmFirst.png", "iPadXJAC30DialFilm.png", {}, ac30Steps},
    {55, "AmpXJOrbel", "OrbelAmpDialFilmFirst.png", "OrbelAmpDialFilm.png"},
    {57, "AmpBritSilver", "BritSilverDialsFilmFirst", "BritSilverDialsFilm"},
    {62, "AmpBoston100", "XP100_FilmFirst", "XP100_Film", {}, bostonSteps},
    {63, "AmpKVL500", "KVL500DialsFirst.png", "KVL500DialsFilm.png"},
    {66, "AmpTrellisArdenAH250", "BA250GreenDialFirst.png", "BA250GreenDial.png", redGain},
    {67, "AmpQV1200", "QV1200DialFirst_ipad.png", "QV1200DialFilm_ipad.png"},
    {68, "AmpSilverTwelve", "SilverTwelveAmpDialsFirst_ipad.png", "SilverTwelveAmpDialsFilm_ipad.png"},
    {69, "AmpHiAmp", "HiAmpDialFirst_ipad.png", "HiAmpDialFilm_ipad.png"},
    {70, "AmpJazzAmp120", "JazzAmpDialsFirst_ipad.png", "JazzAmpDialsFilm_ipad.png", jazzSelector, threeDetents},
};

const FilmStripRow* filmStripAmpRowOf(std::string_view className)
{
    const auto found = std::ranges::find(familyRows, className, &FilmStripRow::className);
    return found == std::end(familyRows) ? nullptr : &*found;
}

// A panel of a class with no row of its own.
template <typename Panel, const char* name> std::unique_ptr<AmpControllerBase> make()
{
    const FilmStripRow* film = filmStripAmpRowOf(name);
    return film ? std::make_unique<Panel>(*film) : nullptr;
}

// A panel of a class driven by a row of its family (`Panel::rowOf`).
template <typename Panel, const char* name> std::unique_ptr<AmpControllerBase> makeFromRow()
{
    const FilmStripRow* film = filmStripAmpRowOf(name);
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
    {svt4Pro, &makeFromRow<LampAmpPanel, svt4Pro>},
    {kvl500, &makeFromRow<LampAmpPanel, kvl500>},
    {ah250, &makeFromRow<LampAmpPanel, ah250>},
    {kv30, &makeFromRow<AmpHaldenKV30, kv30>},
    {boston, &make<AmpBoston100, boston>},
    {ac30, &make<AmpXJTripleAC30, ac30>},
};
} // namespace

std::span<const AmpPanelClass> movingPartAmpPanelClasses()
{
    return family;
}
