#pragma once

// The output gain and peak stage of one rig output channel. It applies the
// output level; peak metering joins when the shared level meter is in place,
// until then the peak reads 0.
class OutputMeter
{
public:
    void setSampleRate(float) {}
    void setBlockSize(int) {}
    void setGain(float linear) { gain = linear; }
    float currentGain() const { return gain; }
    float peak() const { return 0.0f; }
    // In place.
    void process(float* buffer, int frames)
    {
        if (gain == 1.0f) return;
        for (int i = 0; i < frames; ++i)
            buffer[i] *= gain;
    }

private:
    float gain = 1.0f;
};
