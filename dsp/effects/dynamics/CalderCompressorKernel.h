#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/effects/dynamics/FollowerKernel.h"

// A four-position compressor that detects and smooths the boosted level in decibels (0.3 ms attack,
// 1300 ms release) and divides the signal by the smoothed level, so that a steady tone settles near the
// fixed output level. The detected level is never below 1 dB; the follower smooths it in dB.
struct CalderCompressorKernel : FollowerKernel
{
    float inputGain = 9.772372f; // +19.8 dB
    float outputGain = 0.5929f;
    QN::ZRB::TK::TransferCurveTable levelTable; // linear level 1 .. +33 dB to dB
    QN::ZRB::TK::TransferCurveTable gainTable;  // dB 0 .. 33 to a linear gain

    void prepare();
    void release();
    void setSampleRate(float fs);
    // in may equal out.
    void process(const float* in, float* out, int n);
    // Input gain 33·s dB.
    void setSensitivity(float s);
    // Type 0..3 (Low, Medium, High, Higher) gives the input gains 6.6, 18.15, 23.1 and 30.36 dB; other
    // types change nothing.
    void setCompType(float type);
};
