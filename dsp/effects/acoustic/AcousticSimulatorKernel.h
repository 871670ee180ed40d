#pragma once

#include "dsp/blocks/convolution/NonUniformConvolver.h"
#include "dsp/blocks/filters/Decibels.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"

#include <array>
#include <vector>

// Makes an electric guitar sound acoustic: a fixed voicing (presence peak, air shelf, a mid cut that
// depends on the pickup option, and a piezo correction without it), a high-pass set by "Mix" and a
// "Top" voicing of four sections of one of four types (an added voicing held under a ceiling set by the
// input's level); beside it one of four synthesised guitar bodies
// (44.1 kHz responses resampled to the running rate) convolved with the input and added at the "Body"
// level; a bass and treble shelf pair at the end. Every body is loaded at the sample rate, so that the
// body-type knob only picks one.
struct AcousticSimulatorKernel : EffectKernel
{
    static constexpr int bodyCount = 4;
    static constexpr int topCount = 4;

    void release();
    void reset();
    void setSampleRate(float hz);
    void setMaxBlockSize(int32_t frames);
    void process(const float* in, float* out, int n);

    void setTop(float x);
    void setTopType(float k);
    void setBody(float x);
    void setBodyType(float k);
    void setPickup(float on);
    void setMix(float x);
    void setBass(float x);
    void setTreble(float x);

    // A stored body at 44100 Hz, and as it plays at the running rate.
    static const std::vector<float>& storedBody(int type);
    const std::vector<float>& playedBody(int type) const { return bodies[size_t(type)]; }
    const QN::ZRB::TK::BiquadSection& tone() const { return toneFilter; }
    const QN::ZRB::TK::FirstOrderSection& mixSection() const { return mixHighpass; }

private:
    void designTop();
    void designPickup();
    void designMix();
    void designTone();
    void processChunk(const float* in, float* out, int n);
    // out = dry + the top voicing in out times gain, held under the ceiling of the input's envelope.
    void addSparkle(const float* envelope, float* out, const float* dry, int n, float gain);

    float top = 1.0f;
    // The third top type's wet gain, top^3.32 at +8 dB.
    float topGain = QN::ZRB::TK::dbToGain(8.0f);
    float body = 1.0f;
    float mix = 0.0f;
    int pickup = 1;
    int bodyType = 0;
    int topType = 0;
    float bass = 0.5f, treble = 0.5f;
    QN::ZRB::TK::FirstOrderSection mixHighpass;
    QN::ZRB::TK::BiquadSection presencePeak;
    QN::ZRB::TK::FirstOrderSection airShelf;
    QN::ZRB::TK::BiquadSection pickupPeak;
    QN::ZRB::TK::BiquadSection piezoPeak;
    QN::ZRB::TK::FirstOrderSection piezoShelf;
    std::array<QN::ZRB::TK::BiquadSection, topCount> topSections{};
    std::array<QN::ZRB::TK::NonUniformConvolver, bodyCount> convolvers;
    std::array<std::vector<float>, bodyCount> bodies;
    QN::ZRB::TK::BiquadSection bodyCut;
    QN::ZRB::TK::BiquadSection toneFilter;
    std::vector<float> bodyBuffer, dryBuffer, envelopeBuffer;
    float envelopeRelease = 0.0f;
    float inputEnvelope = 0.0f, sparkleEnvelope = 0.0f;
};
