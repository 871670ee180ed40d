// The British chime and vintage amps.
#include "dsp/amps/british-chime/copper/BritishCopper30TBKernel.h"
#include "dsp/amps/british-chime/hiamp/HiAmpKernel.h"
#include "dsp/amps/british-chime/tamber/TamberBoomhall200Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberCrestline50Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberGW200Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberGW30Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberPairbrelKernel.h"
#include "dsp/amps/british-chime/tamber/TamberTV50Kernel.h"
#include "dsp/amps/british-chime/tamber/TamberWimbrelKernel.h"
#include "dsp/amps/british-chime/xj-orbel/XJOrbelKernel.h"
#include "dsp/amps/british-chime/xj30/XJTripleAC30Kernel.h"
#include "dsp/effects/circuit/MarlowGuvnorStomp.h"
#include "dsp/engine/ParameterDescriptor.h"
#include "dsp/engine/models/Catalogue.h"
#include "dsp/engine/models/KernelModel.h"

#include <memory>

namespace Models
{
namespace
{
// The XJ heads: the three-amp 30 with its stereo side amplifiers, and the OQ battery head behind its
// fixed drive pedal.
namespace XJRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::FrontPedal;
using QN::ZRB::FX::VN3::XJOrbelKernel;
using QN::ZRB::FX::VN3::XJTripleAC30Kernel;

// Amp 54: the Volume of the centre amp; the side amplifiers' effect, chorus, echo and level. Both
// effects follow the delay's note division while synced; "Fx State", "Fx Type" and the chorus's
// division reach no sound.
constexpr ParameterRow xj30Parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {10, "Sides", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {3, "Fx State", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {2, "Effect", whole, kindPlain, kindPlain, false, 1, 0, 2, 0, 2},
    {4, "Fx Type", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "Rate", knob, kindLinear, kindLinear, false, 2.65f, 0, 10, 0, 1},
    {6, "Level", knob, kindLinear, kindLinear, false, 1.32f, 0, 10, 0, 1},
    {7, "Time", "%1.2f", kindLinear, kindLinear, false, 800, 0, 1000, 0, 1000},
    {8, "Level", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {9, "Feedback", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {13, "BpmSync", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {11, "BpmDivisions", nullptr, kindDivisionAscending, kindLinear, false, 4, 0, 12, 0, 1},
    {14, "CabModel", whole, kindPlain, kindLinear, false, 48, 0, 4, 0, 1},
    {15, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<XJTripleAC30Kernel> xj30Knobs[] = {
    {0, &XJTripleAC30Kernel::setVolume},
    {2, &XJTripleAC30Kernel::setEffect, Applied::truncated},
    {5, &XJTripleAC30Kernel::setRate},
    {6, &XJTripleAC30Kernel::setChorusLevel},
    {7, &XJTripleAC30Kernel::setTime},
    {8, &XJTripleAC30Kernel::setDelayLevel},
    {9, &XJTripleAC30Kernel::setFeedback},
    {10, &XJTripleAC30Kernel::setSides},
    {13, &XJTripleAC30Kernel::setBpmSync, Applied::flagThenTempo},
};
constexpr const char* xj30Effects[] = {"Off", "Chorus", "Delay"};
constexpr const char* xj30FxTypes[] = {"Chorus", "Delay"};
constexpr ChoiceLabels xj30Labels[] = {{2, xj30Effects}, {4, xj30FxTypes}};
constexpr int xj30Placeholders[] = {3, 4, 11, 14, 15};
// The echo's knobs are heard with "Effect" at Delay (its level and feedback within a short time), its
// note division while synced too.
constexpr KnobCondition xj30Conditions[] = {
    {.id = 7, .whileId = 2, .whilePosition = 2.0f},  {.id = 8, .whileId = 2, .whilePosition = 2.0f},
    {.id = 8, .whileId = 7, .whilePosition = 0.05f}, {.id = 9, .whileId = 2, .whilePosition = 2.0f},
    {.id = 9, .whileId = 7, .whilePosition = 0.05f}, {.id = 12, .whileId = 2, .whilePosition = 2.0f},
    {.id = 12, .whileId = 13, .whilePosition = 1.0f}};
constexpr KernelRecipe<XJTripleAC30Kernel> xj30{.knobs = xj30Knobs};

// The drive pedal the OQ plays through, at the settings it is always used with.
class OrbelDrivePedal final : public FrontPedal
{
public:
    void prepare() override { stomp.prepare(); }
    void release() override { stomp.release(); }
    void reset() override { stomp.reset(); }
    void setSampleRate(float fs) override
    {
        stomp.setSampleRate(fs);
        stomp.setOversampling(1);
        stomp.setTreble(0.0f);
        stomp.setMiddle(0.65625f);
        stomp.setBass(0.320312f);
        stomp.setVolume(0.304688f);
        stomp.setGain(0.6875f);
        stomp.setInputGainDb(0.0f);
        stomp.setOutputGainDb(0.0f);
    }
    void setMaxBlockSize(int n) override { stomp.setMaxBlockSize(n); }
    void process(const float* in, float* out, int n) override { stomp.process(in, out, n); }

private:
    QN::ZRB::FX::VN3::MarlowGuvnor::Stomp stomp;
};

std::unique_ptr<FrontPedal> makeOrbelPedal()
{
    return std::make_unique<OrbelDrivePedal>();
}

// Amp 55: one knob; the second "Battery" (id 4) reaches no sound.
constexpr ParameterRow orbelParameters[] = {
    {0, "Battery", "%01.1f", kindLinear, kindLinear, false, 4.5f, 0, 10, 0, 1},
    {1, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {4, "Battery", whole, kindLinear, kindLinear, false, 0.5f, 0, 1, 0, 1},
    {2, "CabModel", whole, kindPlain, kindLinear, false, 50, 0, 4, 0, 1},
    {3, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<XJOrbelKernel> orbelKnobs[] = {{0, &XJOrbelKernel::setBattery}};
constexpr int orbelPlaceholders[] = {2, 3, 4};
constexpr KernelRecipe<XJOrbelKernel> orbel{.numbers = {.makePedal = &makeOrbelPedal}, .knobs = orbelKnobs};
} // namespace XJRows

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

// The Tamber heads.
namespace TamberRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::TamberBoomhall200Kernel;
using QN::ZRB::FX::VN3::TamberCrestline50Kernel;
using QN::ZRB::FX::VN3::TamberGW200Kernel;
using QN::ZRB::FX::VN3::TamberGW30Kernel;
using QN::ZRB::FX::VN3::TamberPairbrelKernel;
using QN::ZRB::FX::VN3::TamberTV50Kernel;
using QN::ZRB::FX::VN3::TamberWimbrelKernel;

// Amp 20: one channel, Gain before the tone stack and Drive after it.
constexpr ParameterRow tv50Parameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 3.9f, 0, 10, 0, 1},
    {1, "Drive", knob, kindLinear, kindLinear, false, 8.6f, 0, 10, 0, 1},
    {2, "Bass", knob, kindLinear, kindLinear, false, 4.8f, 0, 10, 0, 1},
    {3, "Middle", knob, kindLinear, kindLinear, false, 4.7f, 0, 10, 0, 1},
    {4, "Treble", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {5, "Gain", knob, kindLinear, kindLinear, false, 5.1f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 15, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberTV50Kernel> tv50Knobs[] = {
    {0, &TamberTV50Kernel::setVolume}, {1, &TamberTV50Kernel::setDrive},  {2, &TamberTV50Kernel::setBass},
    {3, &TamberTV50Kernel::setMiddle}, {4, &TamberTV50Kernel::setTreble}, {5, &TamberTV50Kernel::setGain},
};
constexpr int tv50Placeholders[] = {7, 8};
constexpr KernelRecipe<TamberTV50Kernel> tv50{.knobs = tv50Knobs};

// Amp 49: two channels of Volume, Tone and Gain, chosen by Channel; Power picks 7 W or 15 W.
constexpr ParameterRow pairbrelParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 3.40625f, 0, 10, 0, 1},
    {2, "Tone", knob, kindLinear, kindLinear, false, 9.0625f, 0, 10, 0, 1},
    {1, "Gain", knob, kindLinear, kindLinear, false, 6.71875f, 0, 10, 0, 1},
    {3, "Volume", knob, kindLinear, kindLinear, false, 4.14063f, 0, 10, 0, 1},
    {5, "Tone", knob, kindLinear, kindLinear, false, 5.9375f, 0, 10, 0, 1},
    {4, "Gain", knob, kindLinear, kindLinear, false, 7.42188f, 0, 10, 0, 1},
    {6, "Power", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {7, "Channel", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 16, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<TamberPairbrelKernel> pairbrelKnobs[] = {
    {0, &TamberPairbrelKernel::setChannel0Volume}, {1, &TamberPairbrelKernel::setChannel0Gain},
    {2, &TamberPairbrelKernel::setChannel0Tone},   {3, &TamberPairbrelKernel::setChannel1Volume},
    {4, &TamberPairbrelKernel::setChannel1Gain},   {5, &TamberPairbrelKernel::setChannel1Tone},
    {6, &TamberPairbrelKernel::setPower},          {7, &TamberPairbrelKernel::setChannel},
};
// Each channel's knobs are heard on their channel.
constexpr KnobCondition pairbrelConditions[] = {
    {.id = 0, .whileId = 7, .whilePosition = 0.0f}, {.id = 1, .whileId = 7, .whilePosition = 0.0f},
    {.id = 2, .whileId = 7, .whilePosition = 0.0f}, {.id = 3, .whileId = 7, .whilePosition = 1.0f},
    {.id = 4, .whileId = 7, .whilePosition = 1.0f}, {.id = 5, .whileId = 7, .whilePosition = 1.0f},
};
constexpr const char* pairbrelPowers[] = {"7 W", "15 W"};
constexpr ChoiceLabels pairbrelLabels[] = {{6, pairbrelPowers}};
constexpr int pairbrelPlaceholders[] = {9, 10};
constexpr KernelRecipe<TamberPairbrelKernel> pairbrel{.knobs = pairbrelKnobs};

// Amp 19: one channel, Gain between the first two stages, Volume before the third.
constexpr ParameterRow gw30Parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {1, "Bass", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {2, "Middle", knob, kindLinear, kindLinear, false, 7.9f, 0, 10, 0, 1},
    {3, "Treble", knob, kindLinear, kindLinear, false, 7.6f, 0, 10, 0, 1},
    {4, "Volume", knob, kindLinear, kindLinear, false, 5.4f, 0, 10, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "CabModel", whole, kindPlain, kindLinear, false, 18, 0, 4, 0, 1},
    {7, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberGW30Kernel> gw30Knobs[] = {
    {0, &TamberGW30Kernel::setGain},   {1, &TamberGW30Kernel::setBass},   {2, &TamberGW30Kernel::setMiddle},
    {3, &TamberGW30Kernel::setTreble}, {4, &TamberGW30Kernel::setVolume},
};
constexpr int gw30Placeholders[] = {6, 7};
constexpr KernelRecipe<TamberGW30Kernel> gw30{.knobs = gw30Knobs};

// Amp 18: one channel, Gain gliding into the two tube passes, Volume into the power curve.
constexpr ParameterRow gw200Parameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 6.2f, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 10, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 7.2f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 6.8f, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 6, 0, 10, 0, 1},
    {5, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {6, "CabModel", whole, kindPlain, kindLinear, false, 19, 0, 4, 0, 1},
    {7, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberGW200Kernel> gw200Knobs[] = {
    {0, &TamberGW200Kernel::setGain},   {1, &TamberGW200Kernel::setVolume}, {2, &TamberGW200Kernel::setTreble},
    {3, &TamberGW200Kernel::setBass},   {4, &TamberGW200Kernel::setMiddle},
};
constexpr int gw200Placeholders[] = {6, 7};
constexpr KernelRecipe<TamberGW200Kernel> gw200{.knobs = gw200Knobs};

// Amp 23: Volume, Tone, Gain and the Output switch, 7 W or 15 W.
constexpr ParameterRow wimbrelParameters[] = {
    {0, "Volume", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 4.9f, 0, 10, 0, 1},
    {2, "Gain", knob, kindLinear, kindLinear, false, 9.2f, 0, 10, 0, 1},
    {3, "Output", whole, kindLinear, kindLinear, true, 1, 0, 1, 0, 1},
    {4, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {5, "CabModel", whole, kindPlain, kindLinear, false, 16, 0, 4, 0, 1},
    {6, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<TamberWimbrelKernel> wimbrelKnobs[] = {
    {0, &TamberWimbrelKernel::setVolume},
    {1, &TamberWimbrelKernel::setTone},
    {2, &TamberWimbrelKernel::setGain},
    {3, &TamberWimbrelKernel::setOutput, Applied::truncated},
};
constexpr const char* wimbrelOutputs[] = {"7 W", "15 W"};
constexpr ChoiceLabels wimbrelLabels[] = {{3, wimbrelOutputs}};
constexpr int wimbrelPlaceholders[] = {5, 6};
constexpr KernelRecipe<TamberWimbrelKernel> wimbrel{.knobs = wimbrelKnobs};

// Amp 21: one channel with four stages, a linear Volume and the spring reverb.
constexpr ParameterRow crestlineParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 8.8f, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {2, "Reverb", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 7.7f, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 3.6f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 3.2f, 0, 10, 0, 1},
    {6, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {7, "CabModel", whole, kindPlain, kindLinear, false, 17, 0, 4, 0, 1},
    {8, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberCrestline50Kernel> crestlineKnobs[] = {
    {0, &TamberCrestline50Kernel::setGain},   {1, &TamberCrestline50Kernel::setVolume},
    {2, &TamberCrestline50Kernel::setReverb}, {3, &TamberCrestline50Kernel::setBass},
    {4, &TamberCrestline50Kernel::setMiddle}, {5, &TamberCrestline50Kernel::setTreble},
};
constexpr int crestlinePlaceholders[] = {7, 8};
constexpr KernelRecipe<TamberCrestline50Kernel> crestline{.knobs = crestlineKnobs};

// Amp 22: channel A (value 0) with Gain 2, Volume 2 and the three-knob stack, channel B (value 1) with
// Gain, Volume and Shape; the spring reverb and the power attenuator serve both.
constexpr ParameterRow boomhallParameters[] = {
    {0, "Gain", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {1, "Volume", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {2, "Treble", knob, kindLinear, kindLinear, false, 6.1f, 0, 10, 0, 1},
    {3, "Middle", knob, kindLinear, kindLinear, false, 8.4f, 0, 10, 0, 1},
    {4, "Bass", knob, kindLinear, kindLinear, false, 7.5f, 0, 10, 0, 1},
    {5, "Gain 2", knob, kindLinear, kindLinear, false, 5.9f, 0, 10, 0, 1},
    {6, "Volume 2", knob, kindLinear, kindLinear, false, 8.3f, 0, 10, 0, 1},
    {7, "Shape", knob, kindLinear, kindLinear, false, 2.8f, 0, 10, 0, 1},
    {8, "Reverb", knob, kindLinear, kindLinear, false, 0, 0, 10, 0, 1},
    {9, "Atten", knob, kindLinear, kindLinear, false, 3.8f, 0, 10, 0, 1},
    {10, "Channel", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {11, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {12, "CabModel", whole, kindPlain, kindLinear, false, 15, 0, 4, 0, 1},
    {13, "MicModel", whole, kindPlain, kindLinear, false, 1, 0, 1, 0, 1},
};
constexpr KnobOf<TamberBoomhall200Kernel> boomhallKnobs[] = {
    {0, &TamberBoomhall200Kernel::setGain},    {1, &TamberBoomhall200Kernel::setVolume},
    {2, &TamberBoomhall200Kernel::setTreble},  {3, &TamberBoomhall200Kernel::setMiddle},
    {4, &TamberBoomhall200Kernel::setBass},    {5, &TamberBoomhall200Kernel::setGain2},
    {6, &TamberBoomhall200Kernel::setVolume2}, {7, &TamberBoomhall200Kernel::setShape},
    {8, &TamberBoomhall200Kernel::setReverb},  {9, &TamberBoomhall200Kernel::setAtten},
    {10, &TamberBoomhall200Kernel::setChannel, Applied::truncated},
};
// Each channel's knobs are heard on their channel.
constexpr KnobCondition boomhallConditions[] = {
    {.id = 0, .whileId = 10, .whilePosition = 1.0f}, {.id = 1, .whileId = 10, .whilePosition = 1.0f},
    {.id = 7, .whileId = 10, .whilePosition = 1.0f}, {.id = 2, .whileId = 10, .whilePosition = 0.0f},
    {.id = 3, .whileId = 10, .whilePosition = 0.0f}, {.id = 4, .whileId = 10, .whilePosition = 0.0f},
    {.id = 5, .whileId = 10, .whilePosition = 0.0f}, {.id = 6, .whileId = 10, .whilePosition = 0.0f},
};
constexpr const char* boomhallChannels[] = {"A", "B"};
constexpr ChoiceLabels boomhallLabels[] = {{10, boomhallChannels}};
constexpr int boomhallPlaceholders[] = {12, 13};
constexpr KernelRecipe<TamberBoomhall200Kernel> boomhall{.knobs = boomhallKnobs};
} // namespace TamberRows

// The 100-watt head: the Bright switch picks the bright or the normal input, each with its volume.
namespace HiAmpRows
{
using namespace Catalogue::RowFormats;
using QN::ZRB::FX::VN3::HiAmpKernel;

constexpr ParameterRow parameters[] = {
    {0, "Bright", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {1, "Normal Volume", knob, kindLinear, kindLinear, false, 6.328125f, 0, 10, 0, 1},
    {2, "Bright Volume", knob, kindLinear, kindLinear, false, 6.953125f, 0, 10, 0, 1},
    {3, "Bass", knob, kindLinear, kindLinear, false, 4.296875f, 0, 10, 0, 1},
    {4, "Middle", knob, kindLinear, kindLinear, false, 5.585937f, 0, 10, 0, 1},
    {5, "Treble", knob, kindLinear, kindLinear, false, 4.578125f, 0, 10, 0, 1},
    {6, "Presence", knob, kindLinear, kindLinear, false, 2.53125f, 0, 10, 0, 1},
    {7, "Master", knob, kindLinear, kindLinear, false, 3.5f, 0, 10, 0, 1},
    {8, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
    {9, "CabModel", whole, kindPlain, kindLinear, false, 64, 0, 4, 0, 1},
    {10, "MicModel", whole, kindPlain, kindLinear, false, 0, 0, 1, 0, 1},
};
constexpr KnobOf<HiAmpKernel> knobs[] = {
    {0, &HiAmpKernel::setBright, Applied::truncated}, {1, &HiAmpKernel::setNormalVolume},
    {2, &HiAmpKernel::setBrightVolume},               {3, &HiAmpKernel::setBass},
    {4, &HiAmpKernel::setMiddle},                     {5, &HiAmpKernel::setTreble},
    {6, &HiAmpKernel::setPresence},                   {7, &HiAmpKernel::setMaster},
};
constexpr const char* channels[] = {"Normal", "Bright"};
constexpr ChoiceLabels labels[] = {{0, channels}};
constexpr int placeholders[] = {9, 10};
// Each channel's volume is heard on its channel.
constexpr KnobCondition conditions[] = {{.id = 1, .whileId = 0, .whilePosition = 0.0f},
                                        {.id = 2, .whileId = 0, .whilePosition = 1.0f}};
constexpr KernelRecipe<HiAmpKernel> recipe{.knobs = knobs};
} // namespace HiAmpRows

constexpr ModelRow rows[] = {
    {.index = 18,
     .className = "TamberGW200",
     .typeName = "Tamber GW200",
     .parameters = TamberRows::gw200Parameters,
     .bypassId = 5,
     .cabId = 6,
     .cabLink = 1.0f,
     .placeholders = TamberRows::gw200Placeholders,
     .make = &kernelModel<TamberRows::TamberGW200Kernel, TamberRows::gw200>},
    {.index = 19,
     .className = "TamberGW30",
     .typeName = "Tamber GW30",
     .parameters = TamberRows::gw30Parameters,
     .bypassId = 5,
     .cabId = 6,
     .cabLink = 1.0f,
     .placeholders = TamberRows::gw30Placeholders,
     .make = &kernelModel<TamberRows::TamberGW30Kernel, TamberRows::gw30>},
    {.index = 20,
     .className = "TamberTV50",
     .typeName = "Tamber TV50",
     .parameters = TamberRows::tv50Parameters,
     .bypassId = 6,
     .cabId = 7,
     .cabLink = 1.0f,
     .placeholders = TamberRows::tv50Placeholders,
     .make = &kernelModel<TamberRows::TamberTV50Kernel, TamberRows::tv50>},
    {.index = 21,
     .className = "TamberCrestline50",
     .typeName = "Tamber Crestline",
     .parameters = TamberRows::crestlineParameters,
     .bypassId = 6,
     .cabId = 7,
     .cabLink = 1.0f,
     .placeholders = TamberRows::crestlinePlaceholders,
     .make = &kernelModel<TamberRows::TamberCrestline50Kernel, TamberRows::crestline>},
    {.index = 22,
     .className = "TamberBoomhall200",
     .typeName = "Tamber Boomhall200",
     .parameters = TamberRows::boomhallParameters,
     .bypassId = 11,
     .cabId = 12,
     .cabLink = 1.0f,
     .placeholders = TamberRows::boomhallPlaceholders,
     .conditions = TamberRows::boomhallConditions,
     .labels = TamberRows::boomhallLabels,
     .make = &kernelModel<TamberRows::TamberBoomhall200Kernel, TamberRows::boomhall>},
    {.index = 23,
     .className = "TamberWimbrel",
     .typeName = "Tamber Wimbrel",
     .parameters = TamberRows::wimbrelParameters,
     .bypassId = 4,
     .cabId = 5,
     .cabLink = 1.0f,
     .placeholders = TamberRows::wimbrelPlaceholders,
     .labels = TamberRows::wimbrelLabels,
     .make = &kernelModel<TamberRows::TamberWimbrelKernel, TamberRows::wimbrel>},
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
    {.index = 49,
     .className = "TamberPairbrel",
     .typeName = "Tamber Pair Brel",
     .parameters = TamberRows::pairbrelParameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = TamberRows::pairbrelPlaceholders,
     .conditions = TamberRows::pairbrelConditions,
     .labels = TamberRows::pairbrelLabels,
     .make = &kernelModel<TamberRows::TamberPairbrelKernel, TamberRows::pairbrel>},
    {.index = 54,
     .className = "XJTripleAC30",
     .typeName = "XJ 30",
     .parameters = XJRows::xj30Parameters,
     .bypassId = 1,
     .cabId = 14,
     .placeholders = XJRows::xj30Placeholders,
     .conditions = XJRows::xj30Conditions,
     .labels = XJRows::xj30Labels,
     .flags = {.tempoDivisionId = 12},
     .make = &kernelModel<XJRows::XJTripleAC30Kernel, XJRows::xj30>},
    {.index = 55,
     .className = "XJOrbel",
     .typeName = "XJ OQ",
     .parameters = XJRows::orbelParameters,
     .bypassId = 1,
     .cabId = 2,
     .placeholders = XJRows::orbelPlaceholders,
     .make = &kernelModel<XJRows::XJOrbelKernel, XJRows::orbel>},
    {.index = 69,
     .className = "HiAmp",
     .typeName = "HiVolt DR103",
     .parameters = HiAmpRows::parameters,
     .bypassId = 8,
     .cabId = 9,
     .placeholders = HiAmpRows::placeholders,
     .conditions = HiAmpRows::conditions,
     .labels = HiAmpRows::labels,
     .make = &kernelModel<HiAmpRows::HiAmpKernel, HiAmpRows::recipe>},
};
} // namespace

std::span<const ModelRow> Catalogue::britishChimeAmps()
{
    return rows;
}

} // namespace Models
