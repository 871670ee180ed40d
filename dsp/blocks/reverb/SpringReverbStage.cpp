/*
 * Makes a wet reverb signal either by convolution at half the rate or by two filters feeding four
 * combs. init comes first, because the sample rate and the block size are handed on to the engine
 * it builds, and both must be set before process runs. The flag responseBound tells process
 * whether the convolution path may be used; it is raised only once the processor has been given
 * its convolver and reset.
 */
#include "dsp/blocks/reverb/SpringReverbStage.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{
namespace
{
constexpr float combDelays[4] = {0.0297f, 0.033f, 0.0411f, 0.0437f};
constexpr float combDecaySeconds = 2.6f; // 60 dB

// One comb sample: the delayed value out, the input plus feedback in.
inline float runComb(float x, float* buffer, int32_t& readIndex, int32_t& writeIndex, int32_t length, float feedback)
{
    // The read comes before the write and supplies the feedback, so what is stored now returns
    // only after the read index has gone round to it.
    const float y = buffer[readIndex];
    buffer[writeIndex] = feedback * y + x;
    if (++readIndex == length)
        readIndex = 0;
    if (++writeIndex == length)
        writeIndex = 0;
    return y;
}
} // namespace

SpringReverbStage::SpringReverbStage() = default;

SpringReverbStage::~SpringReverbStage()
{
    if (initialised)
        release();
}

void SpringReverbStage::init(const std::string& impulseResponseName)
{
    irName = impulseResponseName;
    engine = std::make_unique<Engine>();
    engine->bandPass.init();
    engine->presence.init();
    engine->processor.create();
    initialised = true;
}

bool SpringReverbStage::hasImpulseResponse() const
{
    // The handle may be null, and so may its product; convolver() relies on this test before
    // following both.
    return engine && engine->irHandle && engine->irHandle->product;
}

void SpringReverbStage::designRateChangeFilters(float fs)
{
    decimator.design(fs);
    interpolator.design(fs);
}

void SpringReverbStage::clearRateChangeFilters()
{
    decimator.reset();
    interpolator.reset();
}

void SpringReverbStage::setSampleRate(float fs)
{
    sampleRate = fs;
    designRateChangeFilters(fs);
    if (!engine)
        return;
    Engine& e = *engine;

    // The bound response belongs to the previous rate, so it is dropped even when binding on
    // demand means that no new one follows yet.
    unbindResponse();
    if (!bindOnDemand || responseWanted)
        bindResponse();

    float b[3], a[2];
    bilinearSecondOrder(b, a, 0.0f, 34557.52f, 0.0f, 177652880.0f, 34557.52f, 1.0f, fs);
    e.bandPass.setCoefficients(b, a);
    designBiquadPeak(b, a, 1.0f, 8.0f, 700.0f, 0.3f, fs);
    e.presence.setCoefficients(b, a);

    for (size_t c = 0; c < e.combs.size(); ++c)
    {
        FeedbackComb& comb = e.combs[c];
        // With the write index starting one slot behind the read index, the delay is length - 1
        // samples: at 48000 Hz the first comb has int(1425.6) + 1 = 1426 slots and delays by 1425.
        comb.length = int32_t(fs * combDelays[c]) + 1;
        comb.buffer.assign(size_t(comb.length), 0.0f);
        // The gain per pass that reaches 0.001 (-60 dB) after combDecaySeconds, whatever the
        // delay: 0.0297 s gives about 0.924, applied some 87.5 times in 2.6 s.
        comb.feedback = std::pow(0.001f, combDelays[c] / combDecaySeconds);
        comb.readIndex = 0;
        comb.writeIndex = comb.length - 1;
    }
}

void SpringReverbStage::requestResponse()
{
    // The wish is remembered, so a request made before the rate is known is met by setSampleRate;
    // one made when the response is already bound does not bind it again.
    responseWanted = true;
    if (engine && sampleRate > 0.0f && !responseBound.load(std::memory_order_relaxed))
        bindResponse();
}

void SpringReverbStage::bindResponse()
{
    Engine& e = *engine;
    SharedTables::acquireConvIR(SharedTables::ConvIRRequest(irName, false, 0, 0, sampleRate / 2.0f, 0.0f),
                                e.irHandle);
    e.processor.setConvolver(hasImpulseResponse() ? e.irHandle->product : nullptr);
    e.processor.reset();
    // Stored last, with release order, so that a thread that reads true with acquire also sees the
    // convolver set and the processor reset. It is set even if no response was obtained, in which
    // case the convolver is null.
    responseBound.store(true, std::memory_order_release);
}

void SpringReverbStage::unbindResponse()
{
    responseBound.store(false, std::memory_order_relaxed);
    // The processor is given a pointer to the handle's product, so it has to let go of it before
    // the handle is released.
    engine->processor.setConvolver(nullptr);
    SharedTables::releaseConvIR(engine->irHandle);
}

void SpringReverbStage::setMaxBlockSize(int n)
{
    maxBlock = n;
    allocateSampleBuffer(stageBuffer, n);
    allocateSampleBuffer(convBuffer, n);
    if (engine)
        engine->processor.setMaxBlockSize(n);
}

void SpringReverbStage::setLowPowerMode(bool on)
{
    // Setting the same mode again must not cut off a sounding tail; a real change clears
    // everything, so that neither mode resumes with what it held when it last ran.
    if (on == lowPower)
        return;
    lowPower = on;
    clear();
}

void SpringReverbStage::clear()
{
    clearRateChangeFilters();
    halfRatePhase = 0;
    if (!engine)
        return;
    if (responseBound.load(std::memory_order_acquire))
        engine->processor.reset();
    engine->bandPass.clearState();
    engine->presence.clearState();
    // The comb indices stay where they are: their distance sets the delay, and a ring of zeros
    // sounds the same from any position.
    for (auto& comb : engine->combs)
        std::fill(comb.buffer.begin(), comb.buffer.end(), 0.0f);
}

void SpringReverbStage::process(const float* in, float* out, int n)
{
    if (n <= 0)
        return;
    if (lowPower)
        processLowPower(in, out, n);
    else if (responseBound.load(std::memory_order_acquire))
        processResponse(in, out, n);
    else
        std::fill(out, out + n, 0.0f);
}

void SpringReverbStage::processLowPower(const float* in, float* out, int n)
{
    Engine& e = *engine;
    float* stage = stageBuffer.data.get();
    e.bandPass.process(in, stage, n);
    e.presence.process(stage, stage, n);
    // The combs run in parallel on the same filtered input and add into out one after another, so
    // it has to start at zero.
    std::fill(out, out + n, 0.0f);
    for (auto& comb : e.combs)
    {
        float* buffer = comb.buffer.data();
        int32_t readIndex = comb.readIndex, writeIndex = comb.writeIndex;
        for (int i = 0; i < n; ++i)
            out[i] += runComb(stage[i], buffer, readIndex, writeIndex, comb.length, comb.feedback);
        comb.readIndex = readIndex;
        comb.writeIndex = writeIndex;
    }
}

void SpringReverbStage::processResponse(const float* in, float* out, int n)
{
    float* stage = stageBuffer.data.get();
    float* conv = convBuffer.data.get();

    // Every other sample after the anti-alias low-pass, the phase running on across blocks.
    const int half = decimator.decimate(in, stage, n, halfRatePhase);
    engine->processor.process(stage, conv, half);

    // Back to the full rate: the half-rate samples at the kept positions, zeros between, with the gains of
    // two that the zero stuffing and the decimation take away applied before the low-pass (a power of two
    // scales every step of the filter exactly).
    for (int k = 0; k < half; ++k)
        conv[k] *= 4.0f;
    interpolator.interpolate(conv, out, n, halfRatePhase);
    // An odd block flips which sample of the next one is kept: from phase 0, five samples keep 0,
    // 2 and 4, and the next block starts by skipping one. The flip waits until here because
    // decimator and interpolator must use the same phase.
    halfRatePhase ^= n & 1;
}

void SpringReverbStage::release()
{
    stageBuffer.init();
    convBuffer.init();
    irName.clear();
    if (engine)
    {
        // The response is detached and its handle given back while the engine that holds both
        // still exists.
        unbindResponse();
        engine->processor.release();
        engine.reset();
    }
    initialised = false;
}

} // namespace QN::ZRB::TK
