#pragma once

#include "controllers/CoreMIDIEngine.h"
#include "controllers/MidiBindingDelegate.h"
#include "dsp/engine/DspBridgeAdapterLinks.h"
#include "platform/base/LockFreeRing.h"
#include "platform/base/MainQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace XmlUtils
{
class Node;
}

// The table of MIDI and foot-controller associations and the MIDI input they answer. The lists are
// edited on the main thread and published (`apply`) into fixed tables the audio thread reads without
// locking; incoming MIDI (MIDI thread) and footswitch changes (any thread) wait in a lock-free queue
// until the engine drains it at the start of an audio block.
class MidiBinding final : public MidiBindingLink, private MIDIInputDelegate
{
public:
    static constexpr int midiSource = 0;
    static constexpr int footControllerSource = 1;
    static constexpr uint8_t controlChange = 0xB0;
    static constexpr uint8_t programChange = 0xC0;
    // Receive channels 0-15; any other number hears every channel.
    static constexpr int omniChannel = 16;
    static constexpr int commandCount = 13;
    static constexpr int longestMessage = 64;

    struct Entry
    {
        ParameterRef parameter;
        int command = controlChange;
        int control = 0;
        bool operator==(const Entry&) const = default;
    };

    // Without a MIDI system no MIDI source is heard (the foot controller still is).
    MidiBinding(int capacity, Platform::MidiSystem* system);
    ~MidiBinding() override;
    MidiBinding(const MidiBinding&) = delete;
    MidiBinding& operator=(const MidiBinding&) = delete;

    // Main thread: the lists of a source (0 MIDI, 1 the foot controller); `add` refuses beyond capacity.
    const std::vector<Entry>& entries(int source) const { return lists[size_t(source)]; }
    std::vector<Entry>& editEntries(int source) { return lists[size_t(source)]; }
    bool add(int source, const Entry& entry);
    void swapSections(int a, int b);
    // Publishes both lists to the audio thread.
    void apply();
    // Foot-controller associations are heard only while enabled.
    void setFootControllerEnabled(bool on) { footEnabled.store(on, std::memory_order_relaxed); }
    bool isFootControllerEnabled() const { return footEnabled.load(std::memory_order_relaxed); }

    // A preset element's "midibindings" replace both lists (empty without it); the lists go into one.
    void readXml(const XmlUtils::Node& preset);
    void writeXml(XmlUtils::Node& preset) const;

    void setReceiveChannel(int channel) { receiveChannel.store(channel, std::memory_order_relaxed); }
    int getReceiveChannel() const { return receiveChannel.load(std::memory_order_relaxed); }
    // The control learned for a global command (-1 for none), and who hears a command fire: a plain
    // event on the main queue carrying the command number.
    void setCommandControl(int command, int control);
    int commandControl(int command) const;
    void setCommandHandler(void (*handler)(const Platform::MainEvent&)) { commandHandler.store(handler); }
    // Who hears a program change on the receive channel: a plain event on the main queue carrying the
    // program number.
    void setProgramChangeHandler(void (*handler)(const Platform::MainEvent&))
    {
        programHandler.store(handler);
    }

    // A learn (main thread arms and disarms it): while armed with a number other than 0, the next control
    // change heard on the receive channel is handed to the learn handler on the main queue (a plain event
    // carrying the control and the learn's number) instead of to the delegate, the commands and the
    // associations, and the learn is disarmed.
    void armLearn(int learn) { learnArmed.store(learn, std::memory_order_release); }
    void disarmLearn() { learnArmed.store(0, std::memory_order_release); }
    void setLearnHandler(void (*handler)(const Platform::MainEvent&)) { learnHandler.store(handler); }

    void setDelegate(MidiBindingDelegate* delegate) { bindingDelegate.store(delegate); }
    // Main thread: the MIDI set-up changed; returns the names of the sources now heard.
    std::vector<std::string> setupChanged();

    // Any thread: a footswitch's control index moved to a value 0-127.
    bool queueFootswitch(int control, int value);
    // Audio thread: hands every queued message to the delegate.
    void dispatchQueuedMessages() override;

private:
    struct Message
    {
        uint8_t source = midiSource;
        uint8_t size = 0;
        std::array<uint8_t, longestMessage> bytes{};
    };
    // One published association in one word: control, section and parameter.
    using Packed = uint64_t;
    struct Table
    {
        explicit Table(int capacity) : slots(std::make_unique<std::atomic<Packed>[]>(size_t(capacity))) {}
        std::unique_ptr<std::atomic<Packed>[]> slots;
        std::atomic<int> count{0};
    };

    void midiReceived(const Platform::MidiPacket& packet, const MIDISource& source) override;
    void queue(const uint8_t* bytes, int size);
    void dispatchControl(const Table& table, int control, int value, MidiBindingDelegate& delegate) const;
    void checkCommands(int control, int value);
    bool takenByLearn(int control);
    bool postToMain(void (*handler)(const Platform::MainEvent&), int value, int second = 0) const;

    const int capacity;
    std::array<std::vector<Entry>, 2> lists;
    std::array<Table, 2> tables;
    std::atomic<bool> footEnabled{true};
    std::atomic<int> receiveChannel{omniChannel};
    std::array<std::atomic<int>, commandCount> commandControls;
    // Audio thread only: an armed command fires when its control reaches 127 and is disarmed until the
    // control drops again.
    std::array<bool, commandCount> armed{};
    std::atomic<void (*)(const Platform::MainEvent&)> commandHandler{nullptr};
    std::atomic<void (*)(const Platform::MainEvent&)> programHandler{nullptr};
    std::atomic<MidiBindingDelegate*> bindingDelegate{nullptr};
    std::atomic<int> learnArmed{0};
    std::atomic<void (*)(const Platform::MainEvent&)> learnHandler{nullptr};
    Platform::LockFreeRing<Message> incoming{512};
    // MIDI thread only: the running status and a system-exclusive message being gathered.
    uint8_t runningStatus = 0;
    Message sysex;
    bool inSysex = false;
    bool sysexTooLong = false;
    std::unique_ptr<CoreMIDIEngine> engine;
};
