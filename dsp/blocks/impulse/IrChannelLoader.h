#pragma once

#include <string>
#include <vector>

namespace QN::ZRB::TK::SharedTables
{

// One channel of an impulse-response resource as float samples at the file's rate.
struct IrChannel
{
    std::vector<float> samples; // the file's frames
    float sampleRate = 0.0f;
};

// Finds the resource in the registered packs, reads it as WAV data and takes one channel. Fails when the
// resource is missing or unreadable, is not a WAV of a supported format, has no samples or an unusable
// rate, lacks the channel or holds a sample beyond ±`loudestIrSample`; each failure prints one line naming
// the resource and the reason. NaN and infinite samples are replaced with 0, and their number is printed
// in one line.
bool loadIrChannel(const std::string& name, int channel, IrChannel& out);

// Lowest and highest file and request rates the factories convert between.
constexpr float lowestIrRate = 8000.0f;
constexpr float highestIrRate = 384000.0f;
// The largest sample magnitude a response may hold, 24 dB above full scale: a response beyond it raises
// the signal by tens of decibels, and at its extremes overflows the convolution into non-finite output.
constexpr float loudestIrSample = 16.0f;

// Prints the factories' one diagnostic line for a response that cannot be made.
void reportUnusableIr(const std::string& name, const char* reason);

} // namespace QN::ZRB::TK::SharedTables
