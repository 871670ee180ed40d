/*
 * Renders each microphone's response by blending the cabinet's position pieces, adding the
 * tweeter, convolving with the microphone and optionally the impedance piece, and shifting the
 * result by its delay. The setters only store values and fetch views from the table; the work
 * happens in build. setSampleRate must run before build, since it sizes the work buffers and loads
 * the pieces that the views point into.
 */
#include "dsp/engine/cab/CabImpulseBuilder.h"

#include "dsp/blocks/convolution/VectorOps.h"
#include "dsp/blocks/filters/Decibels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QN::ZRB::TK
{

namespace
{

constexpr int defaultLength = 2048;

} // namespace

CabImpulseBuilder::CabImpulseBuilder(std::unique_ptr<CabIRTable> table) : irTable(std::move(table))
{
    for (auto& mic : mics)
    {
        mic.stage.setEq(3800.0f, 0.51f, 3.6f, 0.12f, 1.58f);
        mic.stage.setDistance(20.0f);
        mic.stage.setLevels(dbToGain(-15.0f), dbToGain(-22.0f));
    }
    convolver.setSize(defaultLength);
}

void CabImpulseBuilder::setSampleRate(int newLength, float rate)
{
    length = newLength;
    work1.allocate(length);
    work2.allocate(length);
    convolver.setSize(length);
    fs = rate;
    for (auto& mic : mics)
        mic.stage.setSampleRate(fs);
    irTable->load(length, fs);
    // Loading released the old pieces, so the views are fetched again, and only after the load.
    // Index -1 means no cabinet was chosen yet.
    if (cabinetIndex >= 0) reloadCabinet();
    reloadMicrophones();
}

void CabImpulseBuilder::setCabinet(int index)
{
    // An index outside the table, such as -1, keeps the cabinet selected before.
    if (index < 0 || index >= irTable->cabinetCount()) return;
    cabinetIndex = index;
    reloadCabinet();
}

void CabImpulseBuilder::reloadCabinet()
{
    irTable->impedanceView(cabinetIndex, impedance);
    hasTweeter = irTable->hasTweeter(cabinetIndex);
    // Without a tweeter the view is emptied, so no pointer to the previous cabinet's piece stays
    // behind.
    if (hasTweeter)
        irTable->tweeterView(cabinetIndex, tweeter);
    else
        tweeter = IRView{nullptr, 0};
    IRView view;
    for (auto& mic : mics)
        for (int far = 0; far < 2; ++far)
            for (int offAxis = 0; offAxis < 2; ++offAxis)
            {
                irTable->positionView(cabinetIndex, far, offAxis, view);
                mic.stage.setPositionView(view.samples, view.length, far, offAxis);
            }
}

void CabImpulseBuilder::setMicModel(int index, int row)
{
    Microphone& mic = mics[std::size_t(index)];
    if (row == mic.model || row < 0 || row >= irTable->microphoneCount()) return;
    mic.model = row;
    irTable->impulseAt(row, mic.view);
}

// Every microphone with a model sees its piece again: a reload replaces what the old views pointed at.
void CabImpulseBuilder::reloadMicrophones()
{
    for (auto& mic : mics)
        if (mic.model >= 0) irTable->impulseAt(mic.model, mic.view);
}

void CabImpulseBuilder::setMicDistance(int index, float p)
{
    Microphone& mic = mics[std::size_t(index)];
    mic.distance = p;
    mic.stage.setPosition(p);
}

void CabImpulseBuilder::setMicAxis(int index, float a)
{
    Microphone& mic = mics[std::size_t(index)];
    mic.axis = a;
    mic.stage.setAxis(a);
}

int CabImpulseBuilder::micDelay(int index) const
{
    const float nearest = std::min(mics[0].distance, mics[1].distance);
    // The nearer microphone gets 0. With distances 0 and 0.15 at 48 kHz the other is 0.03 m
    // farther, about 88 microseconds or 4.2 samples, so 4.
    const double seconds = double(mics[std::size_t(index)].distance - nearest) * double(metresPerDistance) /
                           double(speedOfSound);
    return static_cast<int>(std::floor(seconds * double(fs)));
}

void CabImpulseBuilder::buildMicrophone(Microphone& mic, float* out, int count, int delay)
{
    float* w1 = work1.data();
    float* w2 = work2.data();
    mic.stage.render(w1, count);
    // Added before the microphone's convolution, so that the microphone colours the tweeter too.
    if (hasTweeter && highLevel > 0.0f && tweeter.length > 0)
        addScaled(w1, tweeter.samples, highLevel, std::min(tweeter.length, count));
    convolver.convolve(w1, count, mic.view.samples, mic.view.length, w2, count);
    const float* result = w2;
    // The result goes back into w1, whose content is no longer needed, so input and output stay
    // separate buffers.
    if (ampLink)
    {
        convolver.convolve(w2, count, impedance.samples, impedance.length, w1, count);
        result = w1;
    }
    // The length stays fixed: a delay of 4 in 2048 samples writes 4 zeros and drops the last 4
    // samples of the result.
    const int d = std::clamp(delay, 0, count);
    std::memset(out, 0, sizeof(float) * std::size_t(d));
    std::memmove(out + d, result, sizeof(float) * std::size_t(count - d));
}

void CabImpulseBuilder::build(float* const out[2], int n)
{
    // Samples past count are left unwritten. The microphones are built one after the other because
    // they share both work buffers.
    const int count = std::min(length, n);
    for (int k = 0; k < 2; ++k)
        buildMicrophone(mics[std::size_t(k)], out[k], count, micDelay(k));
}

} // namespace QN::ZRB::TK
