// The high-gain amps.
#include "dsp/amps/high-gain/ferrow/EndelFerrowKernel.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA100HKernel.h"
#include "dsp/amps/high-gain/skyharbor/SkyHarborJCA20HKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The Sky Harbor heads.
namespace SkyHarborRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::SkyHarborJCA100HKernel;
using QN::ZRB::FX::VN3::SkyHarborJCA20HKernel;
constexpr const char* tenth = "%1.1f"; // a knob position 0.0 .. 9.0

// Amp 51: a normal and a drive channel, each with its gain and master; the knobs read 0 to 9.
constexpr ParameterRow jca100hParameters[] = {
    {0, "Gain", tenth, kindLinear, kindLinear, false, 4.125f, 0, 9, 0, 1},
    {1, "Drive Gain", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0, 1},
    {2, "Bass", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0.01f, 1},
    {3, "Middle", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0.01f, 1},
    {4, "Treble", tenth, kindLinear, kindLinear, false, 5, 0, 9, 0, 1},
    {5, "Master", tenth, kindLinear, kindLinear, false, 3.6f, 0, 9, 0, 1},
    {6, "Drive Master", tenth, kindLinear, kindLinear, false, 3.6f, 0, 9, 0, 1},
    {7, "Presence", tenth, kindLinear, kindLinear, false, 1.32813f, 0, 9, 0, 1},
    {8, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "CabModel", whole, kindPlain, kindLinear, false, 22, 0, 4, 0, 1},
    {11, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<SkyHarborJCA100HKernel> jca100hKnobs[] = {
    {0, &SkyHarborJCA100HKernel::setGain},
    {1, &SkyHarborJCA100HKernel::setDriveGain},
    {2, &SkyHarborJCA100HKernel::setBass},
    {3, &SkyHarborJCA100HKernel::setMiddle},
    {4, &SkyHarborJCA100HKernel::setTreble},
    {5, &SkyHarborJCA100HKernel::setMaster},
    {6, &SkyHarborJCA100HKernel::setDriveMaster},
    {7, &SkyHarborJCA100HKernel::setPresence},
    {8, &SkyHarborJCA100HKernel::setChannel, Applied::flag},
};
constexpr int jca100hPlaceholders[] = {10, 11};
// Drive Gain and Drive Master are heard on the drive channel, Master on the normal one.
constexpr KnobCondition jca100hConditions[] = {{1, 8, 1.0f}, {6, 8, 1.0f}, {5, 8, 0.0f}};
constexpr KernelRecipe<SkyHarborJCA100HKernel> jca100h{.knobs = jca100hKnobs};

// Amp 71: one channel; the model starts bypassed.
constexpr ParameterRow jca20hParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Master", knob, kindLinear, kindLinear, false, 3.6f, 0, 10, 0, 1},
    {5, "Presence", knob, kindLinear, kindLinear, false, 1.32813f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 22, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<SkyHarborJCA20HKernel> jca20hKnobs[] = {
    {0, &SkyHarborJCA20HKernel::setGain},   {1, &SkyHarborJCA20HKernel::setBass},
    {2, &SkyHarborJCA20HKernel::setMiddle}, {3, &SkyHarborJCA20HKernel::setTreble},
    {4, &SkyHarborJCA20HKernel::setMaster}, {5, &SkyHarborJCA20HKernel::setPresence},
};
constexpr int jca20hPlaceholders[] = {7, 8};
constexpr KernelRecipe<SkyHarborJCA20HKernel> jca20h{.numbers = {.trimDb = 8.275864f,
                                                                 .supplyScale = 1.2011495f,
                                                                 .powerInputDb = 3.413803f,
                                                                 .outputDb = -36.82759f},
                                                     .knobs = jca20hKnobs};
} // namespace SkyHarborRows

// Amp 25: a Clean and a Lead channel, each in two gain modes; Master A serves Gain Lo, Master B Gain Hi.
namespace FerrowRow
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::EndelFerrowKernel;

constexpr ParameterRow parameters[] = {
    {0, "Gain Clean", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {1, "Gain Lead", knob, kindLinear, kindLinear, false, 6.9f, 0, 10, 0, 1},
    {2, "Master A", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
    {3, "Volume Lead", knob, kindLinear, kindLinear, false, 2.7f, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 6.9f, 0, 10, 0, 1},
    {5, "Middle", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {7, "Presence", knob, kindLinear, kindLinear, false, 6.6f, 0, 10, 0, 1},
    {8, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {9, "Channel Mode", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 21, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
    {14, "Contour", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "Master B", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 1},
};
constexpr KnobOf<EndelFerrowKernel> knobs[] = {
    {0, &EndelFerrowKernel::setGainClean},
    {1, &EndelFerrowKernel::setGainLead},
    {2, &EndelFerrowKernel::setMasterA},
    {3, &EndelFerrowKernel::setVolumeLead},
    {4, &EndelFerrowKernel::setBass},
    {5, &EndelFerrowKernel::setMiddle},
    {6, &EndelFerrowKernel::setTreble},
    {7, &EndelFerrowKernel::setPresence},
    {8, &EndelFerrowKernel::setChannel, Applied::truncated},
    {9, &EndelFerrowKernel::setChannelMode, Applied::truncated},
    {10, &EndelFerrowKernel::setBright, Applied::flag},
    {14, &EndelFerrowKernel::setContour, Applied::flag},
    {15, &EndelFerrowKernel::setMasterB},
};
constexpr const char* channels[] = {"Clean", "Lead"};
constexpr const char* modes[] = {"Gain Lo", "Gain Hi"};
constexpr ChoiceLabels labels[] = {{8, channels}, {9, modes}};
constexpr int placeholders[] = {12, 13};
// Each channel's knobs on their channel, the masters and the lead presence in their modes.
constexpr KnobCondition conditions[] = {{0, 8, 0.0f}, {10, 8, 0.0f}, {1, 8, 1.0f}, {3, 8, 1.0f},
                                        {7, 8, 1.0f}, {2, 9, 0.0f},  {15, 9, 1.0f}};
constexpr KernelRecipe<EndelFerrowKernel> recipe{.knobs = knobs};
} // namespace FerrowRow

constexpr ModelRow rows[] = {
    {.index = 12, .className = "SalernoSLO100", .typeName = "SLO-100"},
    {.index = 17, .className = "RadleyWarhead", .typeName = "Metal W"},
    {.index = 24, .className = "EndelPowerball", .typeName = "Endel Powerball"},
    {.index = 25,
     .className = "EndelFerrow",
     .typeName = "Endel E650",
     .parameters = FerrowRow::parameters,
     .bypassId = 11,
     .cabId = 12,
     .cabLink = 1.0f,
     .placeholders = FerrowRow::placeholders,
     .conditions = FerrowRow::conditions,
     .labels = FerrowRow::labels,
     .make = &kernelModel<FerrowRow::EndelFerrowKernel, FerrowRow::recipe>},
    {.index = 32, .className = "HaldenKV30", .typeName = "KV30"},
    {.index = 33, .className = "HaldenLorvikIII", .typeName = "Lorvik III"},
    {.index = 34, .className = "HaldenLorvikIV", .typeName = "Lorvik IV"},
    {.index = 50, .className = "CorwinV3M", .typeName = "Corwin V3M"},
    {.index = 51,
     .className = "SkyHarborJCA100H",
     .typeName = "Sky Harbor JCA100H",
     .parameters = SkyHarborRows::jca100hParameters,
     .bypassId = 9,
     .cabId = 10,
     .placeholders = SkyHarborRows::jca100hPlaceholders,
     .conditions = SkyHarborRows::jca100hConditions,
     .make = &kernelModel<SkyHarborRows::SkyHarborJCA100HKernel, SkyHarborRows::jca100h>},
    {.index = 52, .className = "RadleyRG100", .typeName = "Penwick 100"},
    {.index = 62, .className = "Boston100", .typeName = "BOSTON 100"},
    {.index = 71,
     .className = "SkyHarborJCA20H",
     .typeName = "Sky Harbor JCA20H",
     .parameters = SkyHarborRows::jca20hParameters,
     .bypassId = 6,
     .cabId = 7,
     .placeholders = SkyHarborRows::jca20hPlaceholders,
     .make = &kernelModel<SkyHarborRows::SkyHarborJCA20HKernel, SkyHarborRows::jca20h>},
};
} // namespace

std::span<const ModelRow> Catalogue::highGainAmps()
{
    return rows;
}

} // namespace Models
