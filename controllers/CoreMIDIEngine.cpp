#include "controllers/CoreMIDIEngine.h"

#include <algorithm>

CoreMIDIEngine::CoreMIDIEngine(platform::MidiSystem& system, bool midiInput, bool midiOutput)
    : system(system), midiInput(midiInput), midiOutput(midiOutput)
{
    if (!midiInput) return;
    system.openInputPort(&CoreMIDIEngine::read, this);
    setupChanged();
}

CoreMIDIEngine::~CoreMIDIEngine()
{
    while (!sources.empty())
        disconnectSource(sources.back()->endpoint());
}

void CoreMIDIEngine::setupChanged()
{
    if (!midiInput) return;
    const std::vector<platform::MIDIEndpointRef> present = system.sources();
    std::vector<platform::MIDIEndpointRef> gone;
    for (const auto& source : sources)
        if (std::find(present.begin(), present.end(), source->endpoint()) == present.end())
            gone.push_back(source->endpoint());
    for (const platform::MIDIEndpointRef endpoint : gone)
        disconnectSource(endpoint);
    for (const platform::MIDIEndpointRef endpoint : present)
    {
        const bool known = std::any_of(sources.begin(), sources.end(),
                                       [endpoint](const auto& s) { return s->endpoint() == endpoint; });
        if (known) continue;
        auto source = std::make_unique<MIDISource>(this, endpoint, system);
        if (system.connectSource(endpoint, source.get())) sources.push_back(std::move(source));
    }
}

void CoreMIDIEngine::disconnectSource(platform::MIDIEndpointRef endpoint)
{
    const auto it = std::find_if(sources.begin(), sources.end(),
                                 [endpoint](const auto& s) { return s->endpoint() == endpoint; });
    if (it == sources.end()) return;
    system.disconnectSource(endpoint); // no packet of it arrives after this
    sources.erase(it);
}

void CoreMIDIEngine::read(const platform::MidiPacket& packet, void* engine, void* source)
{
    if (MIDIInputDelegate* delegate = static_cast<CoreMIDIEngine*>(engine)->inputDelegate.load())
        delegate->midiReceived(packet, *static_cast<const MIDISource*>(source));
}
