#pragma once

#include "controllers/MidiBindingDelegate.h"

#include <array>
#include <cstddef>
#include <vector>

// What the MIDI binding reports, noted in fixed room so the audio thread's calls allocate nothing (a learn's
// binding is not the binding's to note).
struct Reports final : MidiBindingDelegate
{
    struct Report
    {
        char kind = 0; // 'c' control change, 'p' parameter, 's' system exclusive
        int a = 0, b = 0, c = 0;
        float value = 0.0f;
        bool operator==(const Report&) const = default;
    };
    void midiControlChangeNotificationObserver(int cc, int value) override { note({'c', cc, value}); }
    void handleMidiDspParameterUpdate(int cc, ParameterRef parameter, float value) override
    {
        note({'p', cc, index(parameter.section), parameter.id.value, value});
    }
    void midiSysexNotificationObserver(const unsigned char* bytes, int size) override
    {
        note({'s', size, bytes[0], bytes[size - 1]});
    }
    void midiLearnBind(ParameterRef, int) override {}
    void note(const Report& r)
    {
        if (count < room.size()) room[count++] = r;
    }
    std::vector<Report> taken()
    {
        std::vector<Report> out(room.begin(), room.begin() + long(count));
        count = 0;
        return out;
    }
    std::array<Report, 16> room{};
    size_t count = 0;
};
