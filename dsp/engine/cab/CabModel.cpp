/*
 * Connects the cabinet's parameters to the engine: each new value is translated into a cabinet
 * row, microphone row, distance, axis, blend or level, handed to the engine or its builder, and
 * followed by a rebuild request where the response depends on it. create makes the engine and
 * declares the parameters, and prepare loads the library and applies the defaults. The values last
 * applied are remembered, so repeating one costs no rebuild.
 */
#include "dsp/engine/cab/CabModel.h"

#include <array>
#include <cmath>
#include <limits>

namespace Models
{

namespace
{

// Mic Model values 0 … 17 to microphone rows of the library.
constexpr std::array<int, 18> microphoneRowOfValue = {5,  2, 12, 0,  7, 16, 23, 18, 17,
                                                      22, 1, 19, 13, 9, 21, 20, 3,  4};

// ⌊value⌋ when it lies in 0 … count − 1, else −1.
int wholeIndex(float value, int count)
{
    // With a count of 68, 2.9 gives 2, while -0.5 (floored to -1) and 68 give -1. NaN fails both
    // comparisons and gives -1 as well.
    const float whole = std::floor(value);
    return whole >= 0.0f && whole < float(count) ? static_cast<int>(whole) : -1;
}

constexpr const char* whole = "%01.0f";
constexpr const char* tenth = "%02.1f";

// id, name, format, display kind, engine curve, switch, default, display range, engine range
constexpr ParameterRow cabParameters[] = {
    {0, "Model", whole, kindPlain, kindLinear, false, 2.0f, 0.0f, 68.0f, 0.0f, 1.0f},
    {1, "Mic 1 Model", tenth, kindLinear, kindLinear, false, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {2, "Mic 1 Distance", tenth, kindLinear, kindLinear, false, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {3, "Mic 1 Axis", tenth, kindLinear, kindLinear, false, 0.5f, 0.0f, 1.0f, 0.0f, 1.0f},
    {4, "Mic 1 Axis", tenth, kindPlain, kindLinear, false, -0.5f, -1.0f, 1.0f, -1.0f, 1.0f},
    {5, "Mic 1 Axis", tenth, kindPlain, kindLinear, false, 0.0f, -1.0f, 1.0f, -1.0f, 1.0f},
    {6, "Mic 2 Model", tenth, kindLinear, kindLinear, false, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {7, "Mic 2 Distance", tenth, kindLinear, kindLinear, false, 0.15f, 0.0f, 1.0f, 0.0f, 1.0f},
    {8, "Mic 2 Axis", tenth, kindLinear, kindLinear, false, 0.24f, 0.0f, 1.0f, 0.0f, 1.0f},
    {9, "Mic 2 Axis", tenth, kindPlain, kindLinear, false, 0.24f, -1.0f, 1.0f, -1.0f, 1.0f},
    {10, "Mic 2 Axis", tenth, kindPlain, kindLinear, false, 0.0f, -1.0f, 1.0f, -1.0f, 1.0f},
    {11, "Mics Blend", tenth, kindLinear, kindLinear, false, 0.32f, 0.0f, 1.0f, 0.0f, 1.0f},
    {CabModel::bypassId, "Bypass", whole, kindLinear, kindLinear, true, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {13, "High Level", tenth, kindLinear, kindLinear, false, 0.7f, 0.0f, 1.0f, 0.0f, 1.0f},
};

} // namespace

std::span<const ParameterRow> CabModel::parameterTable()
{
    return cabParameters;
}

int CabModel::microphoneRowFor(float value)
{
    // The parameter's order differs from the library's: value 5 is row 16. A value of 18 or more
    // has no entry and gives -1, which the builder ignores, keeping its microphone.
    const int index = wholeIndex(value, int(microphoneRowOfValue.size()));
    return index < 0 ? -1 : microphoneRowOfValue[std::size_t(index)];
}

void CabModel::create()
{
    kernel = std::make_unique<QN::ZRB::TK::CabEngine>();
    addParameters(parameterTable());
}

void CabModel::destroyKernel()
{
    kernel.reset(); // a prepared engine releases itself
}

void CabModel::prepare()
{
    if (!kernel) return;
    kernel->prepare(std::make_unique<QN::ZRB::TK::CabIRTable>(), lowPower ? lowPowerLength : fullLength);
    // NaN equals nothing, not even itself, so the first value for each setting passes
    // takeNewValue, even 0.
    applied.fill(std::numeric_limits<float>::quiet_NaN());
    // The defaults follow the engine's prepare because the setters need its builder and the loaded
    // pieces. The response itself is built from them in setSampleRate.
    for (const ModelParameter& p : declaredParameters())
        setParameter(p.id, toEngineValue(p.descriptor, defaultValueNormalized(p.id)));
}

void CabModel::releaseResources()
{
    if (isReady()) kernel->release();
}

void CabModel::reset()
{
    if (isReady()) kernel->reset();
}

void CabModel::setSampleRate(float hz)
{
    if (isReady()) kernel->setSampleRate(hz);
}

void CabModel::setMaxBlockSize(int frames)
{
    if (isReady()) kernel->setMaxBlockSize(frames);
}

void CabModel::process(ChannelPair input, ChannelPair output, int frames)
{
    if (!isReady()) return;
    kernel->process(input.left, output.left, frames);
    // Equal output pointers mean a mono chain. Otherwise the right side plays second, as the
    // engine's channel tracking and rebuild count expect.
    if (output.right != output.left) kernel->process(input.right, output.right, frames, 1);
}

void CabModel::setAmpLink(float x)
{
    // Any value but 0 is on. An unchanged state returns early, so it does not cost a rebuild.
    if (!isReady() || kernel->builder()->getAmpLink() == (x != 0.0f)) return;
    kernel->builder()->setAmpLink(x != 0.0f);
    kernel->requestRebuild();
}

bool CabModel::hasTweeterLevel() const
{
    return parameterValue(0) == float(tweeterCabinet);
}

bool CabModel::takeNewValue(int id, float v)
{
    // The bounds test comes first, as it guards the array access. The comparison is exact, so even
    // the smallest change counts as new.
    if (id < 0 || id >= settingCount || applied[std::size_t(id)] == v) return false;
    applied[std::size_t(id)] = v;
    return true;
}

void CabModel::setParameter(int id, float v)
{
    if (!isReady() || !takeNewValue(id, v)) return;
    QN::ZRB::TK::CabImpulseBuilder& builder = *kernel->builder();
    switch (id)
    {
    case 0:
        specialSelected = v == float(specialCabinet);
        kernel->setMode(specialSelected ? QN::ZRB::TK::CabEngine::specialMode
                                        : QN::ZRB::TK::CabEngine::builtMode);
        // A value without a library row becomes -1 here, and the builder then keeps its earlier
        // cabinet. In the special mode that does not matter, because the built response is not
        // played.
        builder.setCabinet(wholeIndex(v, QN::ZRB::TK::cabinetRowCount));
        break;
    case 1:
        builder.setMic1Model(microphoneRowFor(v));
        break;
    case 2:
        builder.setMic1Distance(v);
        break;
    case 3:
        builder.setMic1Axis(v);
        break;
    case 6:
        builder.setMic2Model(microphoneRowFor(v));
        break;
    case 7:
        builder.setMic2Distance(v);
        break;
    case 8:
        builder.setMic2Axis(v);
        break;
    case 11:
        kernel->setBlend(v);
        break;
    case 12:
        // Bypassing does not alter the response, so this returns without asking for a rebuild.
        setBypassed(v != 0.0f);
        return;
    case 13:
        // The curve shapes the parameter into the tweeter's gain; 1 stays 1 whatever the exponent.
        builder.setHighLevel(std::pow(v, highLevelExponent));
        break;
    default:
        // Declared ids without a case of their own, such as 4, 5, 9 and 10, end here and leave the
        // response alone.
        return;
    }
    // This only sets a mark, so several settings changed between two blocks share one rebuild. A
    // new case that affects the sound of the response must break to reach this line, not return.
    kernel->requestRebuild();
}

} // namespace Models
