#pragma once

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "dsp/engine/cab/CabIRTable.h"
#include "dsp/engine/cab/IRFFTConvolver.h"
#include "dsp/engine/cab/IRView.h"
#include "dsp/engine/cab/MicPositionStage.h"

#include <array>
#include <memory>

namespace QN::ZRB::TK
{

// Builds the impulse responses of two microphones on the selected cabinet from the library's pieces:
// per microphone the position blend, the tweeter at the high level, the microphone's own response, with
// amp link the cabinet's impedance response, and the farther microphone's extra time of flight.
//
// setSampleRate allocates and loads the library (main thread); the setters and build run on the audio
// thread and allocate nothing.
class CabImpulseBuilder
{
public:
    static constexpr float speedOfSound = 340.0f;    // m/s
    static constexpr float metresPerDistance = 0.2f; // 20 cm per unit of a Distance parameter

    explicit CabImpulseBuilder(std::unique_ptr<CabIRTable> table);

    void setSampleRate(int length, float fs);
    void setCabinet(int index);
    void setMic1Model(int row) { setMicModel(0, row); }
    void setMic2Model(int row) { setMicModel(1, row); }
    void setMic1Distance(float p) { setMicDistance(0, p); }
    void setMic2Distance(float p) { setMicDistance(1, p); }
    void setMic1Axis(float a) { setMicAxis(0, a); }
    void setMic2Axis(float a) { setMicAxis(1, a); }
    void setAmpLink(bool on) { ampLink = on; }
    void setHighLevel(float level) { highLevel = level; }

    // Writes microphone 1's response to out[0] and microphone 2's to out[1], min(length, n) samples each.
    void build(float* const out[2], int n);

    int cabinet() const { return cabinetIndex; }
    int micModel(int mic) const { return mics[std::size_t(mic)].model; }
    float getHighLevel() const { return highLevel; }
    bool getAmpLink() const { return ampLink; }
    bool selectedHasTweeter() const { return hasTweeter; }
    int impulseLength() const { return length; }
    const CabIRTable& table() const { return *irTable; }
    // Samples the farther microphone k is late by.
    int micDelay(int mic) const;

private:
    struct Microphone
    {
        int model = -1;
        float distance = 0.0f;
        float axis = 0.0f;
        IRView view;
        MicPositionStage stage;
    };

    void setMicModel(int mic, int row);
    void setMicDistance(int mic, float p);
    void setMicAxis(int mic, float a);
    void reloadCabinet();
    void reloadMicrophones();
    void buildMicrophone(Microphone& mic, float* out, int count, int delay);

    float fs = 0.0f;
    std::unique_ptr<CabIRTable> irTable;
    int cabinetIndex = -1;
    bool ampLink = false;
    float highLevel = 0.0f;
    bool hasTweeter = false;
    int length = 0;
    IRView impedance;
    IRView tweeter;
    std::array<Microphone, 2> mics;
    AlignedBuffer work1;
    AlignedBuffer work2;
    IRFFTConvolver convolver;
};

} // namespace QN::ZRB::TK
