#pragma once

#include "dsp/engine/ParameterDescriptor.h"

#include <juce_core/juce_core.h>

// The master bus's settings, each one property of the master node's item stored as a position 0..1. The
// order is the order in which the node applies them all again after it is prepared.
namespace MasterFxParameters
{
enum Index : int
{
    send0Active,
    send0Input,
    send0Mix,
    send0Output,
    send0Adjust,
    send0Effect,
    send1Active,
    send1Input,
    send1Mix,
    send1Output,
    send1Adjust,
    send1Effect,
    eqOn,
    band0Frequency,
    band0Q,
    band0Gain,
    band1Frequency,
    band1Q,
    band1Gain,
    band2Frequency,
    band2Q,
    band2Gain,
    compressorOn,
    compressorRatio,
    compressorRelease,
    compressorThreshold,
    compressorMakeup,
    count
};

// The settings of one send, at the same distance from the send's Active key.
enum SendKey : int
{
    sendActive,
    sendInput,
    sendMix,
    sendOutput,
    sendAdjust,
    sendEffect,
    sendKeyCount
};

const juce::Identifier& key(int index);
const Models::ParameterDescriptor& descriptor(int index);
// The index of a master key, or -1.
int indexOf(const juce::Identifier& key);
// The position of the display default.
float normalisedDefault(int index);
int sendKeyIndex(int send, SendKey which);
} // namespace MasterFxParameters
