#pragma once

#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <span>
#include <vector>

// What a rocker pedal's mode slider position means.
enum class PedalMode
{
    off,     // bypassed
    manual,  // the foot moves the pedal
    autoWah, // the pedal sweeps by itself
    tilt,    // the device's tilt moves the pedal
};

// How the MIDI "Mode" proxy's value v (0 to 1) picks a slider position: c = integer part of steps x v,
// minus offset; positions `swapA` and `swapB` exchanged; held within the slider's positions.
struct ProxyMapping
{
    int steps = 0;
    int offset = 0;
    int swapA = -1, swapB = -1;
};

// A pair of dials of which one switch makes one active: the other refuses touches under a dark overlay,
// and a label shows the active dial's choice by name (index = integer part of value x (names - 1)).
struct DialChoice
{
    int switchTag = -1;
    int firstDial = -1, secondDial = -1;
    std::span<const char* const> firstNames, secondNames;
};

// A switch that lights a lamp and lets one dial take touches while it is on.
struct SwitchGate
{
    int switchTag = -1;
    int dialTag = -1;
};

// One rocker-pedal panel class: the pitch pedal or a wah. The rocker is knob 0 on the pedal film, bound to
// parameter 0. A mode slider, when the row has one, carries the MIDI "Mode" proxy's id as its tag and folds
// the model's bypass, auto and tilt switches into its positions; the row's switches then stand beside it,
// outside the base's buttons (the slider drives the lamp). Without a slider the footswitch is the bypass.
struct RockerRow
{
    int model;
    const char* className;
    const char* pedalSample;
    const char* pedalFilm;
    // The rocker's drag ratio, points per frame; 0 keeps the knob's own.
    float pedalRatio = 10.0f;

    int proxyId = -1; // -1: no mode slider
    std::span<const PedalMode> positions{};
    ProxyMapping proxy{};
    const char* sliderSample = nullptr;
    const char* sliderFilm = nullptr;
    // The switch parameters the slider folds; -1 for those the model lacks.
    int bypassId = -1, autoId = -1, tiltId = -1;

    std::span<const TagFilm> dials{};
    std::span<const int> switches{};
    int footswitchId = -1;
    DialChoice choice{};
    SwitchGate gate{};

    bool hasSlider() const { return proxyId >= 0; }
    bool followsTilt() const { return tiltId >= 0; }
    // The position a proxy value picks.
    int positionForProxy(float value) const;
    // The parameter ids the slider folds (bypass, auto, tilt), those the row has.
    std::vector<int> foldedIds() const;
};

// The nine rows: the pitch pedal and the eight wahs.
inline constexpr size_t rockerRowCount = 9;
std::span<const RockerRow, rockerRowCount> rockerRows();
