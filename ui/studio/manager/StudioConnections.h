#pragma once

#include <memory>

class AudiobusTriggersDelegate;
class ChannelMappingDelegate;
class DspBridgeDawProcessWrapper;
class SettingsDelegate;
class StudioCustomNodesFactory;
class StudioExportManager;
class StudioProjectInitializer;
class StudioViewsFactory;

namespace QN::ZRB::TK
{
class LooperManager;
class MetronomeManager;
class SongPlayerManager;
} // namespace QN::ZRB::TK

// What the studio manager works with, handed to it when it is made and kept for its life: the factories,
// the project initializer and the export layer it shares, and the application's delegates, tools and rig
// entry, which outlive it. Any may be left out; an operation that needs a missing one is not to be used.
struct StudioConnections
{
    // Also handed to the multitrack engine, which makes the studio's nodes with it.
    std::shared_ptr<StudioCustomNodesFactory> nodesFactory;
    std::shared_ptr<StudioProjectInitializer> projectInitializer;
    std::shared_ptr<StudioExportManager> exportManager;
    std::shared_ptr<StudioViewsFactory> viewsFactory;
    SettingsDelegate* settings = nullptr;
    ChannelMappingDelegate* channelMapping = nullptr;
    // The inter-app audio host's trigger lights.
    AudiobusTriggersDelegate* triggers = nullptr;
    QN::ZRB::TK::LooperManager* looper = nullptr;
    QN::ZRB::TK::SongPlayerManager* demoPlayer = nullptr;
    QN::ZRB::TK::MetronomeManager* metronome = nullptr;
    // The rig's processing entry, handed to every audio track node.
    DspBridgeDawProcessWrapper* processWrapper = nullptr;
};
