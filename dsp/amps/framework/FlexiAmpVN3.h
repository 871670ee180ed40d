#pragma once

// The three interchangeable stage interfaces of a Flexi amp: any preamp, tone
// stack and power amp can be combined. Concrete stages are named after the
// circuit they model (MarlowJCM800::PowerAmp, ...). A preamp runs the tone
// stack attached to it on its own output.
namespace QN::ZRB::FX::VN3::FlexiAmpVN3
{

class ToneEq
{
public:
    virtual ~ToneEq() = default;
    virtual void prepare() = 0;
    virtual void release() = 0;
    // In place.
    virtual void process(float* buffer, int frames) = 0;
    virtual void setSampleRate(float fs) = 0;
    virtual void setMaxBlockSize(int frames) = 0;
    virtual void reset() = 0;
    virtual void setBass(float x) = 0;
    virtual void setMid(float x) = 0;
    virtual void setTreble(float x) = 0;
    virtual void setPresence(float x) = 0;
};

class PreAmp
{
public:
    virtual ~PreAmp() = default;
    virtual void prepare() = 0;
    virtual void release() = 0;
    // From input to output, then the attached tone stack in place on output.
    virtual void process(const float* input, float* output, int frames) = 0;
    virtual void setSampleRate(float fs) = 0;
    virtual void setMaxBlockSize(int frames) = 0;
    virtual void reset() = 0;
    virtual void setGain(float g) = 0;
    virtual void setOversampling(bool on) = 0;
    virtual void setInputGainDb(float dB) = 0;
    virtual void setOutputGainDb(float dB) = 0;

    // Not owned; set by the assembling model after constructing both stages.
    void attachToneStack(ToneEq* stack) { toneStack = stack; }

protected:
    ToneEq* toneStack = nullptr;
};

class PowerAmp
{
public:
    virtual ~PowerAmp() = default;
    virtual void prepare() = 0;
    virtual void release() = 0;
    // In place.
    virtual void process(float* buffer, int frames) = 0;
    virtual void setSampleRate(float fs) = 0;
    virtual void setMaxBlockSize(int frames) = 0;
    virtual void reset() = 0;
    virtual void setVolume(float v) = 0;
    virtual void setOversampling(bool on) = 0;
    virtual void setFullCircuitModel(bool on) = 0;
    // Fixed settings of a particular amp, called by its constructor.
    virtual void setCurrentGainA(float x) = 0;
    virtual void setCurrentGainB(float x) = 0;
    virtual void setSupplyVoltage(float x) = 0;
    virtual void setInputGainDb(float dB) = 0;
    virtual void setOutputGainDb(float dB) = 0;
};

} // namespace QN::ZRB::FX::VN3::FlexiAmpVN3
