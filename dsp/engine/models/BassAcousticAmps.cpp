// The bass and acoustic amps.
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFreeKernel.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticSolidStateFullKernel.h"
#include "dsp/amps/bass-acoustic/acoustic/AcousticTubeKernel.h"
#include "dsp/effects/delay/TapeEchoKernel.h"
#include "dsp/effects/modulation/FlangerKernel.h"
#include "dsp/effects/reverb/hv4/HallReverb.h"
#include "dsp/effects/reverb/hv4/RoomReverb.h"
#include "dsp/effects/reverb/hv4/VNSpringReverb.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <array>
#include <memory>

namespace Models
{
namespace
{
// The acoustic amps: the tube and the solid-state amp with a reverb slot and a time slot, and the
// solid-state amp with one effect slot and an equaliser. The rig gives them the reverbs, the tape echo
// and the flanger of the effect kernels.
namespace AcousticRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::AcousticControls;
using QN::ZRB::FX::VN3::AcousticEffectUnits;
using QN::ZRB::FX::VN3::AcousticSolidStateFreeKernel;
using QN::ZRB::FX::VN3::AcousticSolidStateFullKernel;
using QN::ZRB::FX::VN3::AcousticTubeKernel;
using QN::ZRB::FX::VN3::TimeSlotSettings;
using QN::ZRB::FX::VN3::TwoSlotAcousticAmp;
namespace HV4 = QN::ZRB::FX::HV4::Effects;

class AcousticRigUnits final : public AcousticEffectUnits
{
public:
    void prepare() override
    {
        echo.prepare();
        flanger.prepare();
    }
    void release() override
    {
        echo.release();
        flanger.release();
    }
    void reset() override
    {
        echo.reset();
        flanger.reset();
        spring.reset();
        room.reset();
        hall.reset();
    }
    void setSampleRate(float fs) override
    {
        echo.setSampleRate(fs);
        flanger.setSampleRate(fs);
        spring.setSampleRate(fs);
        room.setSampleRate(fs);
        hall.setSampleRate(fs);
    }
    void setMaxBlockSize(int n) override
    {
        echo.setMaxBlockSize(n);
        flanger.setMaxBlockSize(n);
        spring.setMaxBlockSize(n);
        room.setMaxBlockSize(n);
        hall.setMaxBlockSize(n);
    }
    void setReverb(int type, float t) override
    {
        switch (type)
        {
        case 0:
            spring.setParameter(HV4::VNSpringReverb::dryWet, 1.0f);
            spring.setParameter(HV4::VNSpringReverb::time, t);
            break;
        case 1:
            room.setParameter(HV4::ReverbControls::dryWet, 1.0f);
            room.setParameter(HV4::ReverbControls::time, t);
            break;
        case 2:
        case 3:
            hall.setParameter(HV4::ReverbControls::dryWet, 1.0f);
            hall.setParameter(HV4::ReverbControls::time, t);
            hall.setParameter(HV4::ReverbControls::size, type == 2 ? 1.0f : 0.0f);
            break;
        default:
            break;
        }
    }
    void runReverb(int type, const float* in, float* left, float* right, int n) override
    {
        const float* inputs[2] = {in, in};
        float* outputs[2] = {left, right};
        if (type == 0) spring.process(inputs, outputs, n);
        if (type == 1) room.process(inputs, outputs, n);
        if (type == 2 || type == 3) hall.process(inputs, outputs, n);
    }
    void setTapeEcho(const TimeSlotSettings& s) override
    {
        echo.setBrightness(0.5f);
        if (s.sync)
            echo.setTempoSync(s.division, s.type, s.tempo);
        else
            echo.setTime(slotTimeMs(s.time));
        echo.setBpmSync(s.sync ? 1.0f : 0.0f);
        echo.setFeedback(0.5f);
        echo.setEchoLevel(s.level);
        echo.setWowFlutter(0.5f);
    }
    void setFlanger(const TimeSlotSettings& s) override
    {
        flanger.setDepth(1.0f);
        flanger.setFeedback(0.5f);
        flanger.setMix(s.level);
        if (s.sync)
            flanger.setTempoSync(s.division, s.type, s.tempo);
        else
            flanger.setRate(0.75f * s.time);
        flanger.setBpmSync(s.sync ? 1.0f : 0.0f);
    }
    void runTapeEcho(float* samples, int n) override { echo.process(samples, samples, n); }
    void runFlanger(float* samples, int n) override { flanger.process(samples, samples, n); }

private:
    // The time knob's 20 ms to 1 s.
    static float slotTimeMs(float t) { return 20.0f + 980.0f * t; }

    HV4::VNSpringReverb spring;
    HV4::RoomReverb room;
    HV4::HallReverb hall;
    TapeEchoKernel echo;
    FlangerKernel flanger;
};

std::unique_ptr<AcousticEffectUnits> makeUnits()
{
    return std::make_unique<AcousticRigUnits>();
}

// The knobs both two-slot amps route the same way, from the presence on.
template <typename Kernel> constexpr std::array<KnobOf<Kernel>, 16> twoSlotKnobs()
{
    return {{{0, &Kernel::setGain},
             {1, &AcousticControls::setPresence},
             {2, &Kernel::setVolume},
             {3, &AcousticControls::setBass},
             {4, &AcousticControls::setMid},
             {5, &AcousticControls::setTreble},
             {6, &TwoSlotAcousticAmp::setLowCut},
             {7, &TwoSlotAcousticAmp::setFx1Enabled},
             {8, &TwoSlotAcousticAmp::setFx1Type},
             {9, &TwoSlotAcousticAmp::setFx1Level},
             {10, &TwoSlotAcousticAmp::setFx1Time},
             {11, &TwoSlotAcousticAmp::setFx2Enabled},
             {12, &TwoSlotAcousticAmp::setFx2Type},
             {13, &TwoSlotAcousticAmp::setFx2Level},
             {14, &TwoSlotAcousticAmp::setFx2Time},
             {16, &TwoSlotAcousticAmp::setBpmSync, Applied::flagThenTempo}}};
}

// The slots' knobs are heard with their slot on; the sync with the time slot on at a type that follows
// the tempo (the delay), the note division while synced too.
constexpr float timeSlotDelay = 0.0f;
constexpr KnobCondition twoSlotConditions[] = {
    {.id = 8, .whileId = 7, .whilePosition = 1},   {.id = 9, .whileId = 7, .whilePosition = 1},
    {.id = 10, .whileId = 7, .whilePosition = 1},  {.id = 12, .whileId = 11, .whilePosition = 1},
    {.id = 13, .whileId = 11, .whilePosition = 1}, {.id = 14, .whileId = 11, .whilePosition = 1},
    {.id = 16, .whileId = 11, .whilePosition = 1}, {.id = 16, .whileId = 12, .whilePosition = timeSlotDelay},
    {.id = 15, .whileId = 11, .whilePosition = 1}, {.id = 15, .whileId = 12, .whilePosition = timeSlotDelay},
    {.id = 15, .whileId = 16, .whilePosition = 1}};

// Amp 29.
constexpr ParameterRow tubeParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 4, 0, 10, 0, 1},
    {1, "Presence", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 9, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.7f, 0, 10, 0, 1},
    {4, "Mid", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 5.8f, 0, 10, 0, 1},
    {6, "Low Cut", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "FX1 Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "FX1 Type", nullptr, kindLinear, kindLinear, false, 2, 0, 3, 0, 1},
    {9, "FX1 Level", knob, kindLinear, kindLinear, false, 3.1f, 0, 10, 0, 1},
    {10, "FX1 Time", knob, kindLinear, kindLinear, false, 2.2f, 0, 10, 0, 1},
    {11, "FX2 Enable", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "FX2 Type", nullptr, kindLinear, kindLinear, false, 2, 0, 3, 0, 1},
    {13, "FX2 Level", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {14, "FX2 Time", knob, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {15, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {16, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {17, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr auto tubeKnobs = twoSlotKnobs<AcousticTubeKernel>();
constexpr KernelRecipe<AcousticTubeKernel> tube{.numbers = {.makeUnits = &makeUnits}, .knobs = tubeKnobs};

// Amp 28: "BpmSync" declared before "BpmDivisions".
constexpr ParameterRow fullParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Presence", knob, kindLinear, kindLinear, false, 8.6f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 4.3f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 6.4f, 0, 10, 0, 1},
    {4, "Mid", knob, kindLinear, kindLinear, false, 7.4f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {6, "Low Cut", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "FX1 Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "FX1 Type", nullptr, kindLinear, kindLinear, false, 3, 0, 3, 0, 1},
    {9, "FX1 Level", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {10, "FX1 Time", knob, kindLinear, kindLinear, false, 0.6f, 0, 10, 0, 1},
    {11, "FX2 Enable", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "FX2 Type", nullptr, kindLinear, kindLinear, false, 1, 0, 3, 0, 1},
    {13, "FX2 Level", knob, kindLinear, kindLinear, false, 2.9f, 0, 10, 0, 1},
    {14, "FX2 Time", knob, kindLinear, kindLinear, false, 4.4f, 0, 10, 0, 1},
    {16, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {15, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {17, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr auto fullKnobs = twoSlotKnobs<AcousticSolidStateFullKernel>();
constexpr KernelRecipe<AcousticSolidStateFullKernel> full{.numbers = {.makeUnits = &makeUnits}, .knobs = fullKnobs};

// Amp 27: the slot's knobs are heard with it on (its default); the time with a type that has one.
constexpr ParameterRow freeParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Presence", knob, kindLinear, kindLinear, false, 6.9f, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 4.1f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {4, "Mid", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 7.1f, 0, 10, 0, 1},
    {6, "FX Enable", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "FX Type", nullptr, kindLinear, kindLinear, false, 1, 0, 3, 0, 1},
    {8, "FX Level", knob, kindLinear, kindLinear, false, 2.2f, 0, 10, 0, 1},
    {9, "FX Time", knob, kindLinear, kindLinear, false, 1.6f, 0, 10, 0, 1},
    {10, "EQ 1", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {11, "EQ 2", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {12, "EQ 3", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {13, "EQ 4", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {14, "EQ Gain", knob, kindLinear, kindLinear, false, 0, -15, 15, -1, 1},
    {15, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr KnobOf<AcousticSolidStateFreeKernel> freeKnobs[] = {
    {0, &AcousticSolidStateFreeKernel::setGain},     {1, &AcousticSolidStateFreeKernel::setPresence},
    {2, &AcousticSolidStateFreeKernel::setVolume},   {3, &AcousticSolidStateFreeKernel::setBass},
    {4, &AcousticSolidStateFreeKernel::setMid},      {5, &AcousticSolidStateFreeKernel::setTreble},
    {6, &AcousticSolidStateFreeKernel::setFxEnabled}, {7, &AcousticSolidStateFreeKernel::setFxType},
    {8, &AcousticSolidStateFreeKernel::setFxLevel},  {9, &AcousticSolidStateFreeKernel::setFxTime},
    {10, &AcousticSolidStateFreeKernel::setEq1},     {11, &AcousticSolidStateFreeKernel::setEq2},
    {12, &AcousticSolidStateFreeKernel::setEq3},     {13, &AcousticSolidStateFreeKernel::setEq4},
    {14, &AcousticSolidStateFreeKernel::setEqGain},
};
constexpr float slotChorus = 0.0f;
constexpr KnobCondition freeConditions[] = {{.id = 9, .whileId = 7, .whilePosition = slotChorus}};
constexpr KernelRecipe<AcousticSolidStateFreeKernel> solidStateFree{.numbers = {.makeUnits = &makeUnits},
                                                                    .knobs = freeKnobs};
} // namespace AcousticRows

constexpr ModelRow rows[] = {
    {.index = 4, .className = "Bass", .typeName = "BassAmp"},
    {.index = 13, .className = "AmblerB15W", .typeName = "B-15R"},
    {.index = 26, .className = "AmblerSVT4Pro", .typeName = "SVT 4 Pro"},
    {.index = 27,
     .className = "AcousticSolidStateFree",
     .typeName = "Solid State 1",
     .parameters = AcousticRows::freeParameters,
     .bypassId = 15,
     .conditions = AcousticRows::freeConditions,
     .make = &kernelModel<AcousticRows::AcousticSolidStateFreeKernel, AcousticRows::solidStateFree>},
    {.index = 28,
     .className = "AcousticSolidStateFull",
     .typeName = "Solid State 2",
     .parameters = AcousticRows::fullParameters,
     .bypassId = 17,
     .conditions = AcousticRows::twoSlotConditions,
     .flags = {.tempoDivisionId = 15},
     .make = &kernelModel<AcousticRows::AcousticSolidStateFullKernel, AcousticRows::full>},
    {.index = 29,
     .className = "AcousticTube",
     .typeName = "Tube",
     .parameters = AcousticRows::tubeParameters,
     .bypassId = 17,
     .conditions = AcousticRows::twoSlotConditions,
     .flags = {.tempoDivisionId = 15},
     .make = &kernelModel<AcousticRows::AcousticTubeKernel, AcousticRows::tube>},
    {.index = 37, .className = "Acoustic360", .typeName = "360 Bass"},
    {.index = 45, .className = "AmblerSVTVR", .typeName = "SVT-VR"},
    {.index = 46, .className = "AmblerB15Heritage", .typeName = "B15 Portaflex"},
    {.index = 47, .className = "AmblerV4BR", .typeName = "V-4B"},
    {.index = 63, .className = "KVL500", .typeName = "KVL-500"},
    {.index = 64, .className = "KVLCL", .typeName = "KVL CL"},
    {.index = 65, .className = "GW150MB", .typeName = "GarrowKessel150MB"},
    {.index = 66, .className = "TrellisArdenAH250", .typeName = "GreenBA250"},
    {.index = 67, .className = "QV1200", .typeName = "Solis 1200s"},
};
} // namespace

std::span<const ModelRow> Catalogue::bassAcousticAmps()
{
    return rows;
}

} // namespace Models
