#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace Platform
{
class UserDefaults;
}

// The settings of the foot-controller interface's two external inputs: the kind (a pedal or a switch), the
// switch's behaviour (latching or momentary) and the pedal's output range in percent. Loaded from the
// user default "DornBox_Settings" when it is made, else the defaults; every setter that changes a value
// saves all settings at once as one dictionary there and then tells `onChanged` which input changed.
// The range is stored as set: the minimum may lie above the maximum. Main thread only.
class TrelkDornBoxSettingsModel
{
public:
    static constexpr const char* defaultsKey = "DornBox_Settings";

    struct Input
    {
        bool pedal = true;
        bool momentary = false;
        int64_t minOutputValue = 0;
        int64_t maxOutputValue = 100;
        bool operator==(const Input&) const = default;
    };
    static constexpr int inputCount = 2;

    explicit TrelkDornBoxSettingsModel(Platform::UserDefaults& defaults);

    // Inputs 0 and 1; any other number reads the defaults and is never written.
    Input input(int number) const;
    void setType(int number, bool pedal);
    void setMode(int number, bool momentary);
    void setMinOutputValue(int number, int64_t percent);
    void setMaxOutputValue(int number, int64_t percent);

    std::function<void(int number)> onChanged;

private:
    void edit(int number, const std::function<void(Input&)>& change);
    void load();
    void save() const;

    Platform::UserDefaults& defaults;
    std::array<Input, inputCount> inputs{};
};
