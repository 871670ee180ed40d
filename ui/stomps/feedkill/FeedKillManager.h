#pragma once

namespace QN::ZRB::TK
{
class FeedbackKiller;
}
namespace Platform
{
class UserDefaults;
}

// The feedback killer as the screens drive it: a thin manager over the engine's module (the engine owns
// it and outlives the manager) that keeps the module's four notches and its bypass in the user-defaults
// record "FeedKill", a dictionary of "status_N", "frequency_N" (N = 0 to 3) and "bypass". The record is
// read once, when the manager is made; `saveState` writes it. The module hands every change to the audio
// thread itself. Main thread only.
class FeedKillManager
{
public:
    static constexpr const char* defaultsKey = "FeedKill";
    static constexpr int filterCount = 4;

    // Takes the module and reads the record (`loadState`).
    FeedKillManager(QN::ZRB::TK::FeedbackKiller& module, Platform::UserDefaults& defaults);

    // True starts learning (a running one goes on); false stops it and clears its analysis.
    void startMeasurement(bool start);
    bool isMeasuring() const;
    // A filter's status (0 free, 1 learned with its notch off, 2 notch on) and frequency in Hz; an index
    // outside 0 to 3 reads 0 and is never written.
    void setStatus(int status, int index);
    void setFrequency(float hz, int index);
    int getStatus(int index) const;
    float getFrequency(int index) const;
    // Active is the opposite of bypassed; bypassing also stops and clears a measurement.
    void setActive(bool active);
    bool isActive() const { return !bypassed; }

    // Writes the record, keeping any other key it held; false when the store could not be written (the
    // record written before stays).
    bool saveState();
    // Applies the record: each filter's status, then its frequency (so that a notch on is designed),
    // then the bypass. Keys it lacks read 0; without a readable record nothing changes.
    void loadState();

private:
    QN::ZRB::TK::FeedbackKiller& module;
    Platform::UserDefaults& defaults;
    bool bypassed = false;
};
