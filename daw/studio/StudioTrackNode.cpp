/*
 * Sets a track node's channel layout from its item, then prepares the meter at unity gain.
 */
#include "daw/studio/StudioTrackNode.h"

#include "daw/DawIdentifiers.h"
#include "daw/nodes/ChannelCounts.h"

void StudioTrackNode::prepareToPlay(double sampleRate, int blockSize)
{
    using QN::DAW::Nodes::channelCountOf;
    namespace IDs = QN::DAW::IDs;
    // The common count stands in for either direction's own count, and is itself 0 by default.
    const int shared = channelCountOf(getItem(), IDs::numChannels, 0);
    setPlayConfigDetails(channelCountOf(getItem(), IDs::numInputChannels, shared),
                         channelCountOf(getItem(), IDs::numOutputChannels, shared), sampleRate, blockSize);
    prepareMeter(blockSize, sampleRate);
    setMeterGain(1.0f);
    setClipHoldFromSampleRate();
}
