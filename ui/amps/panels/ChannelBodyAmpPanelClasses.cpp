// The amp panels whose body follows the channel and the bypass, and the valve preamp panel.
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"
#include "ui/amps/panels/AmpBritValvePre.h"
#include "ui/amps/panels/AmpCorwinV3M.h"
#include "ui/amps/panels/AmpEndelFerrow.h"
#include "ui/amps/panels/AmpEndelPowerball.h"
#include "ui/amps/panels/AmpHaldenLorvik.h"
#include "ui/amps/panels/AmpHaldenTripleXenode.h"
#include "ui/amps/panels/ChannelBodyAmpRows.h"

namespace
{
// Finds the row by class name and builds the panel on it, or returns null when neither the
// family's own rows nor the shared ones have the name. The row lies in static storage, so the
// panel may hold on to it.
template <typename Panel> std::unique_ptr<AmpControllerBase> make(const char* className)
{
    const FilmStripAmpRow* row = channelBodyAmpRowOf(className);
    return row ? std::make_unique<Panel>(*row) : nullptr;
}

// The accessor is a template parameter, so each instance is a function without arguments that fits
// the class table. The row is looked up by the name in the LorvikRow, not by the name in the table
// entry.
template <const LorvikRow& (*lorvik)()> std::unique_ptr<AmpControllerBase> makeLorvik()
{
    const FilmStripAmpRow* row = channelBodyAmpRowOf(lorvik().className);
    return row ? std::make_unique<AmpHaldenLorvik>(*row, lorvik()) : nullptr;
}

// In the lambda entries the second name picks the row, so it has to match the first.
// AmpHaldenTripleXenode and AmpBritValvePre have no row among the family's own and get the shared
// one.
constexpr AmpPanelClass classes[] = {
    {"AmpCorwinV3M", [] { return make<AmpCorwinV3M>("AmpCorwinV3M"); }},
    {"AmpHaldenLorvikIII", &makeLorvik<&lorvikIII>},
    {"AmpHaldenLorvikIV", &makeLorvik<&lorvikIV>},
    {"AmpEndelPowerball", [] { return make<AmpEndelPowerball>("AmpEndelPowerball"); }},
    {"AmpEndelFerrow", [] { return make<AmpEndelFerrow>("AmpEndelFerrow"); }},
    {"AmpHaldenDualXenode", [] { return make<AmpHaldenDualXenode>("AmpHaldenDualXenode"); }},
    {"AmpHaldenTripleXenode", [] { return make<AmpHaldenTripleXenode>("AmpHaldenTripleXenode"); }},
    {"AmpBritValvePre", [] { return make<AmpBritValvePre>("AmpBritValvePre"); }},
};
} // namespace

std::span<const AmpPanelClass> channelBodyAmpPanelClasses()
{
    return classes;
}
