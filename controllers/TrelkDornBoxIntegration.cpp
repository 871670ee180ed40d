/*
 * Turns the interface's control changes into main-thread actions, scales its two external inputs
 * and sends it bank, program and light messages. A control heard on the audio thread becomes an
 * event of plain values, which the main queue hands to a static handler that finds the object
 * through one global pointer. Settings, calibration and raw values cross between the threads as
 * atomics in each input's state, while the latch stays with the audio thread. Replies are sent
 * only while the MIDI manager reports the control port connected.
 */
#include "controllers/TrelkDornBoxIntegration.h"

#include "controllers/MidiManager.h"
#include "controllers/MidiOutput.h"
#include "dsp/engine/SectionSource.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "tools/tuners/TunerManager.h"

#include <algorithm>
#include <bit>

namespace
{
// The live integration: main-queue work posted by one that has gone meanwhile is dropped.
std::atomic<TrelkDornBoxIntegration*> live{nullptr};

// The input of an external control, -1 for other controls.
int inputOf(int cc)
{
    // Two controls lead to each input, so they share its calibration, raw value and latch.
    switch (cc)
    {
    case 12:
    case 64: return 0;
    case 13:
    case 65: return 1;
    default: return -1;
    }
}

constexpr int stompLightControls[] = {20, 21, 22, 23, 26};
} // namespace

TrelkDornBoxIntegration::TrelkDornBoxIntegration(Platform::UserDefaults& defaults) : settings(defaults)
{
    // The settings model loads its stored values in its own constructor, before a change handler
    // can be set, so the first values are applied here.
    for (int input = 0; input < TrelkDornBoxSettingsModel::inputCount; ++input)
        applySettings(input);
    settings.onChanged = [this](int input) { applySettings(input); };
    live.store(this);
}

TrelkDornBoxIntegration::~TrelkDornBoxIntegration()
{
    TrelkDornBoxIntegration* self = this;
    // Clears the pointer only while it still names this object: an integration created later stays
    // live when an earlier one ends.
    live.compare_exchange_strong(self, nullptr);
}

bool TrelkDornBoxIntegration::isConnected() const
{
    return midiManager && midiManager->isDornBoxControlPortConnected();
}

void TrelkDornBoxIntegration::setExternalInput(int input, ExternalInput setup)
{
    if (input < 0 || input >= int(inputs.size())) return;
    InputState& state = inputs[size_t(input)];
    state.minPercent.store(setup.minPercent, std::memory_order_relaxed);
    state.maxPercent.store(setup.maxPercent, std::memory_order_relaxed);
    state.kind.store(setup.kind, std::memory_order_relaxed);
}

void TrelkDornBoxIntegration::applySettings(int input)
{
    const TrelkDornBoxSettingsModel::Input in = settings.input(input);
    const ExternalInput::Kind kind = in.pedal       ? ExternalInput::pedal
                                     : in.momentary ? ExternalInput::momentarySwitch
                                                    : ExternalInput::latchingSwitch;
    setExternalInput(input, {kind, int(in.minOutputValue), int(in.maxOutputValue)});
}

void TrelkDornBoxIntegration::startCalibration(int cc)
{
    if (const int input = inputOf(cc); input >= 0) calibrating = input;
}

void TrelkDornBoxIntegration::stopCalibration()
{
    calibrating = -1;
}

void TrelkDornBoxIntegration::recordCalibrationMinimum()
{
    record(&InputState::lowest);
}

void TrelkDornBoxIntegration::recordCalibrationMaximum()
{
    record(&InputState::highest);
}

void TrelkDornBoxIntegration::record(std::atomic<float> InputState::* end)
{
    // Takes the raw value last kept by the audio thread, so the pedal must have been moved to its
    // end position before this call. Without a calibration running nothing is recorded.
    if (calibrating < 0) return;
    InputState& state = inputs[size_t(calibrating)];
    (state.*end).store(state.raw.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// The raw value between the recorded end positions, 0 to 1; as it is while they coincide.
float TrelkDornBoxIntegration::calibrated(const InputState& state, float value)
{
    const float lo = state.lowest.load(std::memory_order_relaxed);
    const float hi = state.highest.load(std::memory_order_relaxed);
    // With ends 0.1 and 0.9, a raw 0.3 gives 0.2 / 0.8 = 0.25. Ends recorded the other way round
    // make the difference negative and reverse the travel. Equal ends would divide by zero, hence
    // the test; values beyond the ends are clamped.
    const float v = hi != lo ? (value - lo) / (hi - lo) : value;
    return std::clamp(v, 0.0f, 1.0f);
}

float TrelkDornBoxIntegration::getScaledExternalSwitchValue(float value, int cc)
{
    const int input = inputOf(cc);
    if (input < 0) return value;
    InputState& state = inputs[size_t(input)];
    const float v = calibrated(state, value);
    switch (state.kind.load(std::memory_order_relaxed))
    {
    case ExternalInput::momentarySwitch: return v;
    case ExternalInput::latchingSwitch:
        // Only a rise through 0.5 flips the latch: the values 1, 0, 1, 0 give 1, 1, 0, 0. Keeping
        // the previous value stops a held switch that repeats its value from flipping it again.
        if (state.previous < 0.5f && v >= 0.5f) state.latched = !state.latched;
        state.previous = v;
        return state.latched ? 1.0f : 0.0f;
    default:
    {
        const float lo = float(state.minPercent.load(std::memory_order_relaxed));
        const float hi = float(state.maxPercent.load(std::memory_order_relaxed));
        // A range of 20 to 80 percent turns 0.25 into 0.2 + 0.25 * 60 / 100 = 0.35; a minimum
        // above the maximum makes the output fall as the pedal rises.
        return lo / 100.0f + v * (hi - lo) / 100.0f;
    }
    }
}

void TrelkDornBoxIntegration::midiCCReceived(int cc, int value)
{
    if (!isConnected()) return;
    Platform::MainEvent event;
    event.handler = &TrelkDornBoxIntegration::perform;
    if (const int input = inputOf(cc); input >= 0)
    {
        InputState& state = inputs[size_t(input)];
        const float raw = std::clamp(float(value) / 127.0f, 0.0f, 1.0f);
        state.raw.store(raw, std::memory_order_relaxed);
        event.values[0] = externalValue;
        event.values[1] = input;
        // The event carries integers, so the float travels as its bit pattern and is cast back in
        // the handler. The output range is not applied to the posted value.
        event.values[2] = std::bit_cast<int32_t>(calibrated(state, raw));
        Platform::MainQueue::main().postEvent(event);
        return;
    }
    // A zero, such as a switch's release, triggers nothing. The external inputs are handled above
    // because zero is a real position for them.
    if (value == 0) return;
    switch (cc)
    {
    case 24: event.values[0] = bankUp; break;
    case 25: event.values[0] = bankDown; break;
    case 32: event.values[0] = invertTuner; break;
    default: return;
    }
    Platform::MainQueue::main().postEvent(event);
}

void TrelkDornBoxIntegration::perform(const Platform::MainEvent& event)
{
    TrelkDornBoxIntegration* self = live.load();
    if (!self) return;
    switch (event.values[0])
    {
    case bankUp:
    case bankDown:
        // At 0 or 127 the bank stays put, yet its index is still sent and the notification still
        // posted.
        self->bank.store(std::clamp(self->bankIndex() + (event.values[0] == bankUp ? 1 : -1), 0, lastBank),
                         std::memory_order_relaxed);
        self->sendBankIndex();
        Platform::NotificationCenter::shared().post(event.values[0] == bankUp
                                                        ? Platform::Notifications::DornBox::bankUpTriggered
                                                        : Platform::Notifications::DornBox::bankDownTriggered);
        break;
    case invertTuner:
        if (self->tunerManager) self->tunerManager->invertState();
        break;
    case externalValue:
    {
        namespace names = Platform::Notifications::DornBox;
        Platform::NotificationCenter::shared().post(
            names::extPedalValueChanged,
            Platform::NotificationInfo()
                .set(names::switchIndex, int64_t(event.values[1]))
                .set(names::value, double(std::bit_cast<float>(event.values[2]))));
        break;
    }
    default: break;
    }
}

void TrelkDornBoxIntegration::midiConnectionChanged()
{
    if (!isConnected()) return;
    sendProgramChange(lastProgram);
    sendBankIndex();
    updateStompModeLeds();
}

void TrelkDornBoxIntegration::sendBankIndex()
{
    if (isConnected()) sendControl(bankIndexControl, bankIndex());
}

void TrelkDornBoxIntegration::setBankIndex(int index)
{
    bank.store(std::clamp(index, 0, lastBank), std::memory_order_relaxed);
    sendBankIndex();
}

void TrelkDornBoxIntegration::sendProgramChange(int value)
{
    // Remembered even while disconnected, so that the connection handler can send the latest
    // program once the interface appears.
    lastProgram = value;
    if (isConnected()) send(0xC0, value, 0, 2);
}

void TrelkDornBoxIntegration::send(uint8_t status, int data1, int data2, int size)
{
    if (MidiOutput* out = output.load())
    {
        // Data bytes are cut to seven bits, as MIDI requires: 200 would go out as 72. A program
        // change has one data byte, so its size of 2 leaves the third byte unsent.
        const uint8_t bytes[3] = {status, uint8_t(data1 & 0x7F), uint8_t(data2 & 0x7F)};
        out->send(bytes, size);
    }
}

int TrelkDornBoxIntegration::lightValue(ParameterRef parameter) const
{
    if (!parameters) return 0;
    const SectionView view = parameters->section(parameter.section);
    const float value = view.value(parameter.id);
    // A bypass reads inverted: at 0 the effect is on and the light is lit. Other parameters light
    // above 0.5, and a value of exactly 0.5 is dark either way.
    const bool bypass = parameter.id == view.bypassId();
    return (bypass ? value < 0.5f : value > 0.5f) ? 127 : 0;
}

void TrelkDornBoxIntegration::updateStompModeLedFromParameter(ParameterRef parameter)
{
    // This test also guarantees a non-null manager for the loop below.
    if (!isConnected()) return;
    for (const MidiAssociation& a : midiManager->getAllMidiAssociationsInSection(index(parameter.section)))
        if (a.parameter == parameter)
        {
            sendControl(a.ccNumber, lightValue(parameter));
            return;
        }
}

void TrelkDornBoxIntegration::updateStompModeLeds()
{
    if (!isConnected()) return;
    for (const int cc : stompLightControls)
    {
        const std::vector<MidiAssociation> bound = midiManager->getAllMidiAssociationsForCC(cc);
        // Sending 0 for an unbound control clears a light left on by a binding that has since been
        // removed.
        sendControl(cc, bound.empty() ? 0 : lightValue(bound[0].parameter));
    }
}
