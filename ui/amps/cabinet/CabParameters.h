#pragma once

#include <array>

class AppManager;

// The cab section's parameters as the cabinet screen and its preview read and write them, always through the
// core: cabinet, the two microphones' choice and placement, their blend, the bypass and the tweeter's level.
// Values are in each parameter's own range (X and Y −1 … 1, the others 0 … 1, the choices their index).
class CabParameters
{
public:
    static constexpr int model = 0, blend = 11, highLevel = 13;

    // The ids of one microphone's choice and placement; microphone 0 is the left stand's.
    struct Mic
    {
        int model, distance, axis, x, y;
    };
    static constexpr std::array<Mic, 2> mics{{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}};

    explicit CabParameters(AppManager& app) : core(app) {}

    float get(int id) const;
    // The integer part of a choice.
    int index(int id) const { return int(get(id)); }
    float defaultValue(int id) const;
    void set(int id, float value) const;
    AppManager& app() const { return core; }

private:
    AppManager& core;
};
