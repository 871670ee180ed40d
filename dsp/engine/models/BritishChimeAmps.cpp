// The British chime and vintage amps.
#include "dsp/amps/british-chime/copper/BritishCopper30TBKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The 30 W Top Boost head: three channels, each played while its volume is above zero.
namespace CopperRows
{
using QN::ZRB::FX::VN3::BritishCopper30TBKernel;
using namespace Catalogue::RowFormats;

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow parameters[] = {
    {0, "Top Boost", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "TB Bass", knob, kindLinear, kindLinear, false, 5.3f, 0, 10, 0.01f, 1},
    {2, " TB Treble", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {3, "Normal Vol", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {4, "Brilliant Vol", knob, kindLinear, kindLinear, false, 5.5f, 0, 10, 0.01f, 1},
    {5, "Vib Vol", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {6, "Vib Rate", knob, kindLinear, kindLinear, false, 5, 0, 10, 1.2f, 11},
    {7, "Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "Tone", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 32, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<BritishCopper30TBKernel> knobs[] = {
    {0, &BritishCopper30TBKernel::setTopBoost, Applied::flag}, {1, &BritishCopper30TBKernel::setTBBass},
    {2, &BritishCopper30TBKernel::setTBTreble},                {3, &BritishCopper30TBKernel::setNormalVol},
    {4, &BritishCopper30TBKernel::setBrilliantVol},            {5, &BritishCopper30TBKernel::setVibVol},
    {6, &BritishCopper30TBKernel::setVibRate},                 {7, &BritishCopper30TBKernel::setMode, Applied::flag},
    {8, &BritishCopper30TBKernel::setTone},
};
constexpr const char* modes[] = {"Trem", "Vib"};
constexpr ChoiceLabels labels[] = {{7, modes}};
constexpr int placeholders[] = {10, 11};
// The Top Boost stack plays with Top Boost on, the oscillator with the Vibrato channel up.
constexpr KnobCondition conditions[] = {{.id = 1, .whileId = 0, .whilePosition = 1.0f},
                                        {.id = 2, .whileId = 0, .whilePosition = 1.0f},
                                        {.id = 6, .whileId = 5, .whilePosition = 1.0f},
                                        {.id = 7, .whileId = 5, .whilePosition = 1.0f}};
constexpr KernelRecipe<BritishCopper30TBKernel> recipe{.knobs = knobs};
} // namespace CopperRows

constexpr ModelRow rows[] = {
    {.index = 18, .className = "TamberGW200", .typeName = "Tamber GW200"},
    {.index = 19, .className = "TamberGW30", .typeName = "Tamber GW30"},
    {.index = 20, .className = "TamberTV50", .typeName = "Tamber TV50"},
    {.index = 21, .className = "TamberCrestline50", .typeName = "Tamber Crestline"},
    {.index = 22, .className = "TamberBoomhall200", .typeName = "Tamber Boomhall200"},
    {.index = 23, .className = "TamberWimbrel", .typeName = "Tamber Wimbrel"},
    {.index = 35,
     .className = "BritishCopper30TB",
     .typeName = "British Copper 30TB",
     .parameters = CopperRows::parameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = CopperRows::placeholders,
     .conditions = CopperRows::conditions,
     .labels = CopperRows::labels,
     .make = &kernelModel<CopperRows::BritishCopper30TBKernel, CopperRows::recipe>},
    {.index = 49, .className = "TamberPairbrel", .typeName = "Tamber Pair Brel"},
    {.index = 54, .className = "XJTripleAC30", .typeName = "XJ 30"},
    {.index = 55, .className = "XJOrbel", .typeName = "XJ OQ"},
    {.index = 69, .className = "HiAmp", .typeName = "HiVolt DR103"},
};
} // namespace

std::span<const ModelRow> Catalogue::britishChimeAmps()
{
    return rows;
}

} // namespace Models
