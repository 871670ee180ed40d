// The compressors, limiters, gates, the de-esser, the noise filter and the volume.
#include "dsp/effects/dynamics/AcousticCompressorKernel.h"
#include "dsp/effects/dynamics/CalderCompressorKernel.h"
#include "dsp/effects/dynamics/CompressorKernel.h"
#include "dsp/effects/dynamics/DCompKernel.h"
#include "dsp/effects/dynamics/DeEsserKernel.h"
#include "dsp/effects/dynamics/HaldenHoldfastKernel.h"
#include "dsp/effects/dynamics/LimiterKernel.h"
#include "dsp/effects/dynamics/NoiseFilterKernel.h"
#include "dsp/effects/dynamics/StarGateKernel.h"
#include "dsp/effects/dynamics/VarroGateKernel.h"
#include "dsp/effects/dynamics/VolumeKernel.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

namespace Models
{
namespace
{
using namespace Catalogue::RowFormats;

// Parameter tables and knob maps of the dynamics effects.
// id, name, format, display kind, engine curve, switch, default, display range, engine range

// Effect 10: the dynamic hiss filter.
constexpr ParameterRow noiseFilterParameters[] = {
    {0, "Depth", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<NoiseFilterKernel> noiseFilterKnobs[] = {{0, &NoiseFilterKernel::setDepth}};
constexpr KernelRecipe<NoiseFilterKernel> noiseFilter{.knobs = noiseFilterKnobs};

// Effect 23: the split-band de-esser; restartable for other channel layouts.
constexpr ParameterRow deEsserParameters[] = {
    {0, "Output", knob, kindLinear, kindGain, false, 0, -15, 15, -15, 15},
    {1, "Mode", knob, kindLinear, kindLinear, false, 3, 0, 10, 0, 1},
    {2, "Type", whole, kindLinear, kindLinear, false, 2, 1, 2, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<DeEsserKernel> deEsserKnobs[] = {
    {0, &DeEsserKernel::setOutput}, {1, &DeEsserKernel::setMode}, {2, &DeEsserKernel::setType, Applied::flag}};
constexpr const char* voiceTypes[] = {"Male", "Female"};
constexpr ChoiceLabels deEsserLabels[] = {{2, voiceTypes}};
constexpr KernelRecipe<DeEsserKernel> deEsser{.knobs = deEsserKnobs};

// Effect 84: the volume pedal, which the expression pedal drives.
constexpr ParameterRow volumeParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 50, 0, 100, -120, 0},
    {1, "Min", knob, kindLinear, kindLinear, false, 0, 0, 10, 1, 15},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VolumeKernel> volumeKnobs[] = {{0, &VolumeKernel::setVolume}, {1, &VolumeKernel::setMin}};
constexpr KernelRecipe<VolumeKernel> volume{.knobs = volumeKnobs};

// Effect 12: the two-knob compressor; restartable for other channel layouts.
constexpr ParameterRow compressorParameters[] = {
    {0, "Output", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {1, "Sensitivity", knob, kindLinear, kindLinear, false, 5.3f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CompressorKernel> compressorKnobs[] = {{0, &CompressorKernel::setOutput},
                                                        {1, &CompressorKernel::setSensitivity}};
constexpr KernelRecipe<CompressorKernel> compressor{.knobs = compressorKnobs};

// Effect 13: the peak limiter; both knobs reach the kernel in dB.
constexpr ParameterRow limiterParameters[] = {
    {0, "Limit", knob, kindLinear, kindLinear, false, 8, -15, 15, -15, 15},
    {1, "Out", knob, kindLinear, kindLinear, false, -1, -15, 0, -15, 0},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<LimiterKernel> limiterKnobs[] = {{0, &LimiterKernel::setLimit},
                                                  {1, &LimiterKernel::setOutput}};
constexpr KernelRecipe<LimiterKernel> limiter{.knobs = limiterKnobs};

// Effect 21: the four-position compressor; its type reaches the kernel as a whole number.
constexpr ParameterRow calderCompressorParameters[] = {
    {0, "Comp Type", knob, kindLinear, kindLinear, false, 1, 0, 3, 0, 3},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<CalderCompressorKernel> calderCompressorKnobs[] = {
    {0, &CalderCompressorKernel::setCompType, Applied::truncated}};
constexpr const char* compressionTypes[] = {"Low", "Medium", "High", "Higher"};
constexpr ChoiceLabels calderCompressorLabels[] = {{0, compressionTypes}};
constexpr KernelRecipe<CalderCompressorKernel> calderCompressor{.knobs = calderCompressorKnobs};

// Effect 50: the acoustic compressor; "Output" reaches the kernel in dB.
constexpr ParameterRow acousticCompressorParameters[] = {
    {0, "Output", knob, kindLinear, kindLinear, false, 6.4f, -10, 10, -10, 10},
    {1, "Compression", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<AcousticCompressorKernel> acousticCompressorKnobs[] = {
    {0, &AcousticCompressorKernel::setOutput}, {1, &AcousticCompressorKernel::setCompression}};
constexpr KernelRecipe<AcousticCompressorKernel> acousticCompressor{.knobs = acousticCompressorKnobs};

// Effect 54: the analytic-signal compressor.
constexpr ParameterRow holdfastParameters[] = {
    {0, "Output", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Compression", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<HaldenHoldfastKernel> holdfastKnobs[] = {{0, &HaldenHoldfastKernel::setOutput},
                                                          {1, &HaldenHoldfastKernel::setCompression}};
constexpr KernelRecipe<HaldenHoldfastKernel> holdfast{.knobs = holdfastKnobs};

// Effect 27: the three-mode noise reducer; "Led" is declared but reaches nothing.
constexpr ParameterRow varroGateParameters[] = {
    {0, "Level", knob, kindLinear, kindLinear, false, 2, 0, 10, 0, 1},
    {1, "Led", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Mode", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<VarroGateKernel> varroGateKnobs[] = {{0, &VarroGateKernel::setLevel},
                                                      {2, &VarroGateKernel::setMode, Applied::truncated}};
constexpr int varroGatePlaceholders[] = {1};
constexpr const char* gateModes[] = {"Full", "Mid", "Hiss"};
constexpr ChoiceLabels varroGateLabels[] = {{2, gateModes}};
constexpr KernelRecipe<VarroGateKernel> varroGate{.knobs = varroGateKnobs};

// Effects 70 and 73: the two-layer noise gate, engaged by default. "Filter" reaches the kernel through
// its frequency curve; the star gate has no filter knob and keeps the top of the scale, and releases fast.
constexpr ParameterRow krastGateParameters[] = {
    {0, "Threshold", "%1.1f", kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Filter", "%02.1fHz", kindLinear, kindLinear, false, 40, 40, 4000, 0, 1},
    {2, "Release", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<StarGateKernel> krastGateKnobs[] = {
    {0, &StarGateKernel::setThreshold},
    {1, &StarGateKernel::setFilterKnob},
    {2, &StarGateKernel::setReleaseMode, Applied::truncated}};
constexpr KernelRecipe<StarGateKernel> krastGate{.knobs = krastGateKnobs};

constexpr ParameterRow starGateParameters[] = {
    {0, "Threshold", "%1.1f", kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<StarGateKernel> starGateKnobs[] = {{0, &StarGateKernel::setThreshold}};
constexpr KernelRecipe<StarGateKernel> starGate{.numbers = {.filterSetting = 1.0f, .releaseMode = 1.0f},
                                                .knobs = starGateKnobs};

// Effect 59: the circuit-modelled transconductance compressor; "Output" is a linear gain shown in dB.
constexpr ParameterRow dCompParameters[] = {
    {0, "Output", "%02.1f dB", kindPowerGainDb, kindLinear, false, 0.599681f, 0, 1, 0, 1},
    {1, "Sensitivity", knob, kindLinear, kindLinear, false, 6.171875f, 0, 10, 0, 1},
    {2, "Bypass", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
};
constexpr KnobOf<DCompKernel> dCompKnobs[] = {{0, &DCompKernel::setOutput},
                                              {1, &DCompKernel::setSensitivity}};
constexpr KernelRecipe<DCompKernel> dComp{.knobs = dCompKnobs};

constexpr ModelRow rows[] = {
    {.index = 10,
     .className = "NoiseFilter",
     .typeName = "NoiseFilter",
     .parameters = noiseFilterParameters,
     .bypassId = 1,
     .make = &kernelModel<NoiseFilterKernel, noiseFilter>},
    {.index = 12,
     .className = "Compressor",
     .typeName = "Compressor",
     .parameters = compressorParameters,
     .bypassId = 2,
     .flags = {.restartable = true},
     .make = &kernelModel<CompressorKernel, compressor>},
    {.index = 13,
     .className = "Limiter",
     .typeName = "Limiter",
     .parameters = limiterParameters,
     .bypassId = 2,
     .make = &kernelModel<LimiterKernel, limiter>},
    {.index = 21,
     .className = "CalderCompressor",
     .typeName = "CalderCompressor",
     .parameters = calderCompressorParameters,
     .bypassId = 1,
     .labels = calderCompressorLabels,
     .make = &kernelModel<CalderCompressorKernel, calderCompressor>},
    {.index = 23,
     .className = "DeEsser",
     .typeName = "DeEsser",
     .parameters = deEsserParameters,
     .bypassId = 3,
     .labels = deEsserLabels,
     .flags = {.heavyCpu = true, .restartable = true},
     .make = &kernelModel<DeEsserKernel, deEsser>},
    {.index = 27,
     .className = "VarroGate",
     .typeName = "Gate",
     .parameters = varroGateParameters,
     .bypassId = 3,
     .placeholders = varroGatePlaceholders,
     .labels = varroGateLabels,
     .make = &kernelModel<VarroGateKernel, varroGate>},
    {.index = 50,
     .className = "AcousticCompressor",
     .typeName = "Compressor",
     .parameters = acousticCompressorParameters,
     .bypassId = 2,
     .make = &kernelModel<AcousticCompressorKernel, acousticCompressor>},
    {.index = 54,
     .className = "HaldenHoldfast",
     .typeName = "Holdfast",
     .parameters = holdfastParameters,
     .bypassId = 2,
     .make = &kernelModel<HaldenHoldfastKernel, holdfast>},
    {.index = 59,
     .className = "DComp",
     .typeName = "DComp",
     .parameters = dCompParameters,
     .bypassId = 2,
     .make = &kernelModel<DCompKernel, dComp>},
    {.index = 70,
     .className = "KrastNoiseGate",
     .typeName = "Krast Noise Gate",
     .parameters = krastGateParameters,
     .bypassId = 3,
     .make = &kernelModel<StarGateKernel, krastGate>},
    {.index = 73,
     .className = "StarGate",
     .typeName = "Star Gate",
     .parameters = starGateParameters,
     .bypassId = 1,
     .make = &kernelModel<StarGateKernel, starGate>},
    {.index = 84,
     .className = "Volume",
     .typeName = "Volume",
     .parameters = volumeParameters,
     .bypassId = 2,
     .flags = {.pedalId = 0},
     .make = &kernelModel<VolumeKernel, volume>},
};
} // namespace

std::span<const ModelRow> Catalogue::dynamicsEffects()
{
    return rows;
}

} // namespace Models
