/*
 * Keeps the list of connected sources in step with what the system offers and passes their packets
 * to the current delegate. The port carries the engine as its context and each connection carries
 * its MIDISource, and read casts both back.
 */
#include "controllers/CoreMIDIEngine.h"

#include <algorithm>

CoreMIDIEngine::CoreMIDIEngine(Platform::MidiSystem& system, bool midiInput, bool midiOutput)
    : system(system), midiInput(midiInput), midiOutput(midiOutput)
{
    if (!midiInput) return;
    system.openInputPort(&CoreMIDIEngine::read, this);
    setupChanged();
}

CoreMIDIEngine::~CoreMIDIEngine()
{
    // Each call erases the source it disconnects, so the list shrinks until it is empty.
    while (!sources.empty())
        disconnectSource(sources.back()->endpoint());
}

void CoreMIDIEngine::setupChanged()
{
    if (!midiInput) return;
    const std::vector<Platform::MIDIEndpointRef> present = system.sources();
    // The endpoints are collected first because disconnectSource erases from the list being
    // walked.
    std::vector<Platform::MIDIEndpointRef> gone;
    for (const auto& source : sources)
        if (std::find(present.begin(), present.end(), source->endpoint()) == present.end())
            gone.push_back(source->endpoint());
    for (const Platform::MIDIEndpointRef endpoint : gone)
        disconnectSource(endpoint);
    for (const Platform::MIDIEndpointRef endpoint : present)
    {
        const bool known = std::any_of(sources.begin(), sources.end(),
                                       [endpoint](const auto& s) { return s->endpoint() == endpoint; });
        if (known) continue;
        auto source = std::make_unique<MIDISource>(this, endpoint, system);
        // Kept only when the connection succeeds; a refused source is tried again at the next
        // setup change.
        if (system.connectSource(endpoint, source.get())) sources.push_back(std::move(source));
    }
}

void CoreMIDIEngine::disconnectSource(Platform::MIDIEndpointRef endpoint)
{
    const auto it = std::find_if(sources.begin(), sources.end(),
                                 [endpoint](const auto& s) { return s->endpoint() == endpoint; });
    if (it == sources.end()) return;
    system.disconnectSource(endpoint); // no packet of it arrives after this
    sources.erase(it);
}

void CoreMIDIEngine::read(const Platform::MidiPacket& packet, void* engine, void* source)
{
    // Loaded once, so the pointer tested is the one called. Without a delegate the packet is
    // dropped.
    if (MIDIInputDelegate* delegate = static_cast<CoreMIDIEngine*>(engine)->inputDelegate.load())
        delegate->midiReceived(packet, *static_cast<const MIDISource*>(source));
}
