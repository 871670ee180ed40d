// The bass and acoustic amps.
#include "dsp/amps/bass-acoustic/gw150/GW150MBKernel.h"
#include "dsp/amps/bass-acoustic/kvl/KVL500Kernel.h"
#include "dsp/amps/bass-acoustic/kvl/KVLCLKernel.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
// The all-tube bass head and the default bass amp, one kernel class each with its own panel.
namespace KVLRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::GW150MBKernel;
using QN::ZRB::FX::VN3::KVL500Kernel;
using QN::ZRB::FX::VN3::KVLCLKernel;

// Amp 64: "Freq" selects the mid's centre from five, shown 1 to 5.
constexpr ParameterRow kvlclParameters[] = {
    {0, "UltraHi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "UltraLo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {3, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {4, "Freq", nullptr, kindLinear, kindLinear, false, 2, 0, 4, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.703125f, 0, 10, 0, 1},
    {6, "Master", knob, kindLinear, kindLinear, false, 4.921875f, 0, 10, 0, 1},
    {7, "Gain", knob, kindLinear, kindLinear, false, 5.234375f, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 59, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVLCLKernel> kvlclKnobs[] = {
    {0, &KVLCLKernel::setUltraHigh, Applied::flag},
    {1, &KVLCLKernel::setUltraLow, Applied::flag},
    {2, &KVLCLKernel::setBass},
    {3, &KVLCLKernel::setMid},
    {4, &KVLCLKernel::setMidFrequency, Applied::quadrupledRounded},
    {5, &KVLCLKernel::setTreble},
    {6, &KVLCLKernel::setMaster},
    {7, &KVLCLKernel::setGain},
};
constexpr int kvlclPlaceholders[] = {9, 10};
constexpr const char* kvlclCentres[] = {"1", "2", "3", "4", "5"};
constexpr ChoiceLabels kvlclLabels[] = {{4, kvlclCentres, true}};
// The centre is heard with the mid off its flat middle.
constexpr KnobCondition kvlclConditions[] = {{.id = 4, .whileId = 3, .whilePosition = 1.0f}};
constexpr KernelRecipe<KVLCLKernel> kvlcl{.knobs = kvlclKnobs};

// Amp 4: "Mid Freq." reaches the selector truncated (its top position only at the knob's end); "knob8"
// and "knob9" reach no sound.
constexpr ParameterRow bassParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Mid", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {3, "Mid Freq.", knob, kindLinear, kindLinear, false, 6.3f, 0, 10, 0, 4},
    {4, "Treble", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {5, "Volume", knob, kindLinear, kindLinear, false, 7.9f, 0, 10, 0, 1},
    {6, "Lo", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "Hi", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {8, "knob8", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "knob9", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {10, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "CabModel", whole, kindPlain, kindLinear, false, 23, 0, 4, 0, 1},
    {12, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVLCLKernel> bassKnobs[] = {
    {0, &KVLCLKernel::setGain},
    {1, &KVLCLKernel::setBass},
    {2, &KVLCLKernel::setMid},
    {3, &KVLCLKernel::setMidFrequency, Applied::truncated},
    {4, &KVLCLKernel::setTreble},
    {5, &KVLCLKernel::setMaster},
    {6, &KVLCLKernel::setUltraLow, Applied::flag},
    {7, &KVLCLKernel::setUltraHigh, Applied::flag},
};
constexpr int bassPlaceholders[] = {8, 9, 11, 12};
constexpr KernelRecipe<KVLCLKernel> bass{.knobs = bassKnobs};

// Amp 63: the equaliser plays while "EqBypass" is 0; its nine sliders show -12 to 12 dB.
constexpr const char* band = "%02.1f dB";
constexpr ParameterRow kvl500Parameters[] = {
    {0, "Limit", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "EqBypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Pad", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {3, "Gain", knob, kindLinear, kindLinear, false, 6.40625f, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 5.078125f, 0, 10, 0, 1},
    {5, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {6, "Treble", knob, kindLinear, kindLinear, false, 5.546875f, 0, 10, 0, 1},
    {7, "Master", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {8, "Band40", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {9, "Band80", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {10, "Band150", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {11, "Band300", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {12, "Band600", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {13, "Band900", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {14, "Band2000", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {15, "Band5000", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {16, "Band9000", band, kindLinear, kindLinear, false, 0, -12, 12, 0, 1},
    {17, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {18, "CabModel", whole, kindPlain, kindLinear, false, 60, 0, 4, 0, 1},
    {19, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<KVL500Kernel> kvl500Knobs[] = {
    {0, &KVL500Kernel::setLimit, Applied::flag},
    {1, &KVL500Kernel::setEqualiser, Applied::flagWhenZero},
    {2, &KVL500Kernel::setPad, Applied::flag},
    {3, &KVL500Kernel::setGain},
    {4, &KVL500Kernel::setBass},
    {5, &KVL500Kernel::setMid},
    {6, &KVL500Kernel::setTreble},
    {7, &KVL500Kernel::setMaster},
    {8, &KVL500Kernel::setBand<0>},
    {9, &KVL500Kernel::setBand<1>},
    {10, &KVL500Kernel::setBand<2>},
    {11, &KVL500Kernel::setBand<3>},
    {12, &KVL500Kernel::setBand<4>},
    {13, &KVL500Kernel::setBand<5>},
    {14, &KVL500Kernel::setBand<6>},
    {15, &KVL500Kernel::setBand<7>},
    {16, &KVL500Kernel::setBand<8>},
};
constexpr int kvl500Placeholders[] = {18, 19};
// The sliders are heard with the equaliser in, the equaliser with a slider off its centre.
constexpr KnobCondition kvl500Conditions[] = {
    {.id = 1, .whileId = 8, .whilePosition = 1.0f},  {.id = 8, .whileId = 1, .whilePosition = 0.0f},
    {.id = 9, .whileId = 1, .whilePosition = 0.0f},  {.id = 10, .whileId = 1, .whilePosition = 0.0f},
    {.id = 11, .whileId = 1, .whilePosition = 0.0f}, {.id = 12, .whileId = 1, .whilePosition = 0.0f},
    {.id = 13, .whileId = 1, .whilePosition = 0.0f}, {.id = 14, .whileId = 1, .whilePosition = 0.0f},
    {.id = 15, .whileId = 1, .whilePosition = 0.0f}, {.id = 16, .whileId = 1, .whilePosition = 0.0f}};
constexpr KernelRecipe<KVL500Kernel> kvl500{.knobs = kvl500Knobs};

// Amp 65: the solid-state head with its FET limiter ("Limiter" sets how hard it holds).
constexpr ParameterRow gw150Parameters[] = {
    {0, "LimiterOnOff", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {1, "LowCut", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 5.15625f, 0, 10, 0, 1},
    {3, "Contour", knob, kindLinear, kindLinear, false, 3.28125f, 0, 10, 0, 1},
    {4, "HiBoost", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.03125f, 0, 10, 0, 1},
    {6, "MiddleHi", knob, kindLinear, kindLinear, false, 5.015625f, 0, 10, 0, 1},
    {7, "MiddleLow", knob, kindLinear, kindLinear, false, 5.046875f, 0, 10, 0, 1},
    {8, "Bass", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {9, "Output", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {10, "Limiter", knob, kindLinear, kindLinear, false, 5.546875f, 0, 10, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 58, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<GW150MBKernel> gw150Knobs[] = {
    {0, &GW150MBKernel::setLimiterOnOff, Applied::flag},
    {1, &GW150MBKernel::setLowCut, Applied::flag},
    {2, &GW150MBKernel::setVolume},
    {3, &GW150MBKernel::setContour},
    {4, &GW150MBKernel::setHiBoost},
    {5, &GW150MBKernel::setTreble},
    {6, &GW150MBKernel::setMiddleHi},
    {7, &GW150MBKernel::setMiddleLow},
    {8, &GW150MBKernel::setBass},
    {9, &GW150MBKernel::setOutput},
    {10, &GW150MBKernel::setLimiter},
};
constexpr int gw150Placeholders[] = {12, 13};
// The limiter's amount is heard with the limiter on.
constexpr KnobCondition gw150Conditions[] = {{.id = 10, .whileId = 0, .whilePosition = 1.0f}};
constexpr KernelRecipe<GW150MBKernel> gw150{.knobs = gw150Knobs};
} // namespace KVLRows

constexpr ModelRow rows[] = {
    {.index = 4,
     .className = "Bass",
     .typeName = "BassAmp",
     .parameters = KVLRows::bassParameters,
     .bypassId = 10,
     .cabId = 11,
     .placeholders = KVLRows::bassPlaceholders,
     .make = &kernelModel<KVLRows::KVLCLKernel, KVLRows::bass>},
    {.index = 13, .className = "AmblerB15W", .typeName = "B-15R"},
    {.index = 26, .className = "AmblerSVT4Pro", .typeName = "SVT 4 Pro"},
    {.index = 27, .className = "AcousticSolidStateFree", .typeName = "Solid State 1"},
    {.index = 28, .className = "AcousticSolidStateFull", .typeName = "Solid State 2"},
    {.index = 29, .className = "AcousticTube", .typeName = "Tube"},
    {.index = 37, .className = "Acoustic360", .typeName = "360 Bass"},
    {.index = 45, .className = "AmblerSVTVR", .typeName = "SVT-VR"},
    {.index = 46, .className = "AmblerB15Heritage", .typeName = "B15 Portaflex"},
    {.index = 47, .className = "AmblerV4BR", .typeName = "V-4B"},
    {.index = 63,
     .className = "KVL500",
     .typeName = "KVL-500",
     .parameters = KVLRows::kvl500Parameters,
     .bypassId = 17,
     .cabId = 18,
     .placeholders = KVLRows::kvl500Placeholders,
     .conditions = KVLRows::kvl500Conditions,
     .make = &kernelModel<KVLRows::KVL500Kernel, KVLRows::kvl500>},
    {.index = 64,
     .className = "KVLCL",
     .typeName = "KVL CL",
     .parameters = KVLRows::kvlclParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = KVLRows::kvlclPlaceholders,
     .conditions = KVLRows::kvlclConditions,
     .labels = KVLRows::kvlclLabels,
     .make = &kernelModel<KVLRows::KVLCLKernel, KVLRows::kvlcl>},
    {.index = 65,
     .className = "GW150MB",
     .typeName = "GarrowKessel150MB",
     .parameters = KVLRows::gw150Parameters,
     .bypassId = 11,
     .cabId = 12,
     .placeholders = KVLRows::gw150Placeholders,
     .conditions = KVLRows::gw150Conditions,
     .make = &kernelModel<KVLRows::GW150MBKernel, KVLRows::gw150>},
    {.index = 66, .className = "TrellisArdenAH250", .typeName = "GreenBA250"},
    {.index = 67, .className = "QV1200", .typeName = "Solis 1200s"},
};
} // namespace

std::span<const ModelRow> Catalogue::bassAcousticAmps()
{
    return rows;
}

} // namespace Models
