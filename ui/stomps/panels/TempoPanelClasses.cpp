#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/panels/EngineLightStompPanel.h"
#include "ui/stomps/panels/StompTobrinSelkEQ30.h"
#include "ui/stomps/panels/TempoSyncStompPanel.h"

#include <utility>
#include <vector>

namespace
{
// The panel of tempo row i, or of light row i; null when its class has no film-strip row.
template <size_t i> std::unique_ptr<StompControllerBase> makeTempoPanel()
{
    const TempoSyncRow& tempo = TempoSyncSwap::rows()[i];
    const FilmStripRow* film = TempoSyncSwap::filmRowOf(tempo);
    return film ? std::make_unique<TempoSyncStompPanel>(*film, tempo) : nullptr;
}

template <size_t i> std::unique_ptr<StompControllerBase> makeLightPanel()
{
    const EngineLightRow& light = EngineLight::rows()[i];
    const FilmStripRow* film = EngineLight::filmRowOf(light);
    return film ? std::make_unique<EngineLightStompPanel>(*film, light) : nullptr;
}

std::unique_ptr<StompControllerBase> makeThirtyBandEq()
{
    return std::make_unique<StompTobrinSelkEQ30>();
}

// Every light row, every tempo row whose class has no light of its own, and the thirty-band EQ.
std::vector<StompPanelClass> tempoFamily()
{
    std::vector<StompPanelClass> family;
    [&]<size_t... i>(std::index_sequence<i...>)
    { (family.push_back({EngineLight::rows()[i].className, &makeLightPanel<i>}), ...); }(
        std::make_index_sequence<EngineLight::rowCount>());
    [&]<size_t... i>(std::index_sequence<i...>)
    {
        ((EngineLight::rowOf(TempoSyncSwap::rows()[i].className)
              ? void()
              : family.push_back({TempoSyncSwap::rows()[i].className, &makeTempoPanel<i>})),
         ...);
    }(std::make_index_sequence<TempoSyncSwap::rowCount>());
    family.push_back({"StompTobrinSelkEQ30", &makeThirtyBandEq});
    return family;
}
} // namespace

std::span<const StompPanelClass> tempoPanelClasses()
{
    static const std::vector<StompPanelClass> family = tempoFamily();
    return family;
}
