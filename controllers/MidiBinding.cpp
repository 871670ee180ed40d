/*
 * Carries controller input from the MIDI thread to parameters and commands. midiReceived cuts
 * packets into messages and queueFootswitch adds switch changes to the same ring;
 * dispatchQueuedMessages drains it on the audio thread. There a control change passes the channel
 * filter and a pending learn before it is checked against the commands and matched with a
 * published table. The main thread edits plain lists, and an edit is heard only after apply copies
 * it to the tables. Commands, program changes and learned controls go back to the main thread
 * through postToMain.
 */
#include "controllers/MidiBinding.h"

#include "platform/base/XmlUtils.h"

#include <algorithm>

namespace
{
using Packed = uint64_t;

// Parameter in the top 32 bits, section in the next 16, control in the lowest 16: parameter 5,
// section 2, control 7 give 0x0000000500020007. The unsigned casts keep a negative field from
// spreading into its neighbours.
Packed pack(const MidiBinding::Entry& e)
{
    return Packed(uint32_t(e.parameter.id.value)) << 32 | Packed(uint16_t(index(e.parameter.section))) << 16 |
           Packed(uint16_t(e.control));
}
int controlOf(Packed p)
{
    return int(p & 0xFFFF);
}
ParameterRef parameterOf(Packed p)
{
    return {Section(int16_t(p >> 16 & 0xFFFF)), ParamId(int32_t(uint32_t(p >> 32)))};
}

// The length of a channel message with this status.
int channelMessageLength(uint8_t status)
{
    // Program change and channel pressure carry one data byte, the other channel messages two.
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

// Indexed by source number, and the element names inside presets: a renamed list is no longer
// found in presets already written.
constexpr const char* listNames[2] = {"associations", "skyPlankassociations"};
} // namespace

// The parameter hides the member, so the tables take their size from this->capacity, which is
// never negative and must stay declared before them.
MidiBinding::MidiBinding(int capacity, Platform::MidiSystem* system)
    : capacity(std::max(capacity, 0)), tables{Table(this->capacity), Table(this->capacity)}
{
    // -1 equals no control number, so a command without a learned control can't fire.
    for (auto& control : commandControls)
        control.store(-1, std::memory_order_relaxed);
    armed.fill(true);
    for (auto& list : lists)
        list.reserve(size_t(this->capacity));
    if (!system) return;
    engine = std::make_unique<CoreMIDIEngine>(*system, true, false);
    engine->setInputDelegate(this);
}

MidiBinding::~MidiBinding()
{
    // Detached first, so no packet is delivered to a binding that is being torn down.
    if (engine) engine->setInputDelegate(nullptr);
}

// The limit also protects apply, which fills tables of exactly `capacity` slots without checking;
// code that appends through editEntries must keep to it as well.
bool MidiBinding::add(int source, const Entry& entry)
{
    std::vector<Entry>& list = lists[size_t(source)];
    if (int(list.size()) >= capacity) return false;
    list.push_back(entry);
    return true;
}

void MidiBinding::swapSections(int a, int b)
{
    // One pass that tests the old section of each entry, so an entry moved from a to b isn't moved
    // back. Only the lists change; the audio thread hears the swap after apply.
    for (auto& list : lists)
        for (Entry& e : list)
            e.parameter.section = index(e.parameter.section) == a   ? Section(b)
                                  : index(e.parameter.section) == b ? Section(a)
                                                                    : e.parameter.section;
}

void MidiBinding::apply()
{
    for (size_t source = 0; source < lists.size(); ++source)
    {
        Table& table = tables[source];
        const std::vector<Entry>& list = lists[source];
        // Shrinking first, so the audio thread never reads past what is being written.
        table.count.store(std::min(table.count.load(std::memory_order_relaxed), int(list.size())),
                          std::memory_order_release);
        // Only control changes are published. Entries with another command stay in the list and
        // are written to presets, so a list of three with one of those publishes two slots.
        int published = 0;
        for (const Entry& e : list)
            if (e.command == controlChange)
                table.slots[size_t(published++)].store(pack(e), std::memory_order_relaxed);
        // Pairs with the acquire load in dispatchControl: a reader that sees this count also sees
        // the slots stored before it.
        table.count.store(published, std::memory_order_release);
    }
}

void MidiBinding::readXml(const XmlUtils::Node& preset)
{
    for (auto& list : lists)
        list.clear();
    if (const XmlUtils::Node* bindings = preset.findChild("midibindings"))
        for (int source = 0; source < 2; ++source)
        {
            const XmlUtils::Node* list = bindings->findChild(listNames[source]);
            if (!list) continue;
            std::vector<XmlUtils::Node*> found;
            list->findChildren("association", found);
            // An association lacking any of the four children is skipped, and those beyond
            // capacity are refused by add.
            for (const XmlUtils::Node* a : found)
                if (a->findChild("section") && a->findChild("parameter") && a->findChild("command") &&
                    a->findChild("control"))
                    add(source, {{Section(a->getChildInt("section")), ParamId(a->getChildInt("parameter"))},
                                 a->getChildInt("command"),
                                 a->getChildInt("control")});
        }
    // Runs even when the preset has no bindings, so the previous preset's associations stop being
    // heard.
    apply();
}

void MidiBinding::writeXml(XmlUtils::Node& preset) const
{
    XmlUtils::Node* bindings = preset.addChild("midibindings");
    for (int source = 0; source < 2; ++source)
    {
        XmlUtils::Node* list = bindings->addChild(listNames[source]);
        for (const Entry& e : lists[size_t(source)])
        {
            XmlUtils::Node* a = list->addChild("association");
            a->setChildInt("section", index(e.parameter.section));
            a->setChildInt("parameter", e.parameter.id.value);
            a->setChildInt("command", e.command);
            a->setChildInt("control", e.control);
        }
    }
}

void MidiBinding::setCommandControl(int command, int control)
{
    if (command >= 0 && command < commandCount)
        commandControls[size_t(command)].store(control, std::memory_order_relaxed);
}

int MidiBinding::commandControl(int command) const
{
    // A command out of range reads like one without a learned control.
    if (command < 0 || command >= commandCount) return -1;
    return commandControls[size_t(command)].load(std::memory_order_relaxed);
}

std::vector<std::string> MidiBinding::setupChanged()
{
    std::vector<std::string> names;
    if (!engine) return names;
    engine->setupChanged();
    for (const auto& source : engine->connectedSources())
        names.push_back(source->name());
    return names;
}

bool MidiBinding::queueFootswitch(int control, int value)
{
    return incoming.pushWith(
        [&](Message& m)
        {
            m.source = footControllerSource;
            m.size = 2;
            // Byte 0 holds the control index here, not a status byte, so the reader must look at
            // the source before it interprets the bytes.
            m.bytes[0] = uint8_t(std::clamp(control, 0, 255));
            m.bytes[1] = uint8_t(std::clamp(value, 0, 127));
        });
}

// The size must not exceed longestMessage, the room in a Message; both callers in midiReceived
// keep to it.
void MidiBinding::queue(const uint8_t* bytes, int size)
{
    incoming.pushWith(
        [&](Message& m)
        {
            m.source = midiSource;
            m.size = uint8_t(size);
            std::copy(bytes, bytes + size, m.bytes.begin());
        });
}

// Splits a packet into whole messages: channel messages (with running status) and system-exclusive ones,
// which may span packets; a system-exclusive message longer than the queue's room is dropped.
void MidiBinding::midiReceived(const Platform::MidiPacket& packet, const MIDISource&)
{
    const auto& bytes = packet.bytes;
    for (size_t i = 0; i < bytes.size();)
    {
        const uint8_t b = bytes[i];
        // Real-time bytes, 0xF8 and up, may arrive inside a system-exclusive message; they skip
        // this branch and leave the gathering untouched.
        if (inSysex && b < 0xF8)
        {
            // The interrupting status isn't consumed: the code below handles it as the start of
            // the next message.
            if (b >= 0x80 && b != 0xF7)
                inSysex = false; // cut short by another status: dropped
            else
            {
                ++i;
                // The room of 64 bytes includes 0xF0 and 0xF7. A longer message is still read to
                // its end, so its data isn't taken for channel messages.
                if (sysex.size < longestMessage)
                    sysex.bytes[sysex.size++] = b;
                else
                    sysexTooLong = true;
                if (b == 0xF7)
                {
                    if (!sysexTooLong) queue(sysex.bytes.data(), sysex.size);
                    inSysex = false;
                }
                continue;
            }
        }
        if (b == 0xF0)
        {
            inSysex = true;
            sysexTooLong = false;
            sysex.size = 1;
            sysex.bytes[0] = b;
            ++i;
            continue;
        }
        if (b >= 0xF0)
        {
            if (b < 0xF8) runningStatus = 0; // system common ends running status; real time does not
            ++i;
            continue;
        }
        // A data byte here reuses the last channel status: 90 3C 64 3E 64 gives the messages 90 3C
        // 64 and 90 3E 64.
        uint8_t status = runningStatus;
        if (b >= 0x80)
        {
            status = runningStatus = b;
            ++i;
        }
        const size_t dataBytes = size_t(channelMessageLength(status) - 1);
        if (status == 0 || i + dataBytes > bytes.size()) break;
        const uint8_t message[3] = {status, bytes[i], dataBytes > 1 ? bytes[i + 1] : uint8_t(0)};
        queue(message, int(dataBytes) + 1);
        i += dataBytes;
    }
}

void MidiBinding::dispatchQueuedMessages()
{
    // Read once for the whole drain. Without a delegate the queue is still emptied, so old
    // messages don't pile up.
    MidiBindingDelegate* delegate = bindingDelegate.load();
    Message m;
    while (incoming.pop(m))
    {
        if (m.source == footControllerSource)
        {
            if (delegate && isFootControllerEnabled())
                dispatchControl(tables[1], m.bytes[0], m.bytes[1], *delegate);
            continue;
        }
        // Must come before the channel test, because the low bits of 0xF0 are not a channel.
        if (m.bytes[0] == 0xF0)
        {
            if (delegate) delegate->midiSysexNotificationObserver(m.bytes.data(), m.size);
            continue;
        }
        const int channel = getReceiveChannel();
        // With channel 2 set, status 0xB2 passes and 0xB0 is dropped; a setting outside 0-15 lets
        // both through.
        if (channel >= 0 && channel < omniChannel && (m.bytes[0] & 0x0F) != channel) continue;
        const uint8_t kind = m.bytes[0] & 0xF0;
        if (kind == programChange && m.size >= 2) postToMain(programHandler.load(), m.bytes[1]);
        // The order matters: only a complete control change can use up a learn, and a learn works
        // even without a delegate.
        if (kind != controlChange || m.size < 3 || takenByLearn(m.bytes[1]) || !delegate) continue;
        delegate->midiControlChangeNotificationObserver(m.bytes[1], m.bytes[2]);
        checkCommands(m.bytes[1], m.bytes[2]);
        dispatchControl(tables[0], m.bytes[1], m.bytes[2], *delegate);
    }
}

void MidiBinding::dispatchControl(const Table& table, int control, int value,
                                  MidiBindingDelegate& delegate) const
{
    const int count = table.count.load(std::memory_order_acquire);
    // The scan doesn't stop at a match, since one control may drive several parameters. A value of
    // 127 arrives as 1.0 and 64 as about 0.504.
    for (int i = 0; i < count; ++i)
    {
        const Packed p = table.slots[size_t(i)].load(std::memory_order_relaxed);
        if (controlOf(p) == control)
            delegate.handleMidiDspParameterUpdate(control, parameterOf(p), float(value) / 127.0f);
    }
}

void MidiBinding::checkCommands(int control, int value)
{
    for (int command = 0; command < commandCount; ++command)
    {
        if (commandControl(command) != control) continue;
        // Fires on reaching 127, not while staying there: the values 127, 127, 0, 127 fire twice.
        // Without a handler the command stays armed.
        bool& ready = armed[size_t(command)];
        const auto handler = commandHandler.load();
        if (value < 127)
            ready = true;
        else if (ready && handler)
        {
            ready = false;
            postToMain(handler, command);
        }
    }
}

// The learn takes the control only once its event is on the main queue; with the queue full the control
// goes its usual way and the learn stays armed for the next one. The learn is disarmed after the post, so a
// cancel in between is never undone: the event then names a learn no longer pending, which the main thread
// ignores, and the control goes its usual way.
bool MidiBinding::takenByLearn(int control)
{
    int learn = learnArmed.load(std::memory_order_acquire);
    if (learn == 0 || !postToMain(learnHandler.load(), control, learn)) return false;
    // Clears only the learn number read above, so a newer learn armed in the meantime stays armed.
    return learnArmed.compare_exchange_strong(learn, 0);
}

bool MidiBinding::postToMain(void (*handler)(const Platform::MainEvent&), int value, int second) const
{
    // For takenByLearn this false means the control was not taken and goes its usual way.
    if (!handler) return false;
    Platform::MainEvent event;
    event.handler = handler;
    event.values[0] = value;
    event.values[1] = second;
    return Platform::MainQueue::main().postEvent(event);
}
