#pragma once

#include "resources/synth/Manifest.h"

#include <vector>

namespace Resources
{

// A speaker cabinet described physically: cone size in inches, number of cones, open or closed back and a
// voice (the character of its speakers).
struct CabinetDescription
{
    double size = 12;
    int count = 1;
    bool openBack = false;
    std::string voice = "vintage";
    bool tweeter = false;
    uint32_t seed = 1;

    static CabinetDescription from(const ManifestItem& item);
};

enum class MicPlacement
{
    nearOn,
    nearOff,
    farOn,
    farOff,
};

// The cabinet as one microphone hears it at a placement: cone resonance and roll-off, cone break-up,
// box modes or the open back's cancellation, the other cones and, far away, the floor and room reflections.
// Unity gain at 1 kHz.
std::vector<double> cabinetPosition(const CabinetDescription& cab, MicPlacement placement, double fs,
                                    std::size_t n);

// The speaker's electrical impedance as the power amp sees it: the cone resonance and the voice coil's rise.
std::vector<double> cabinetImpedance(const CabinetDescription& cab, double fs, std::size_t n);

// The horn tweeter of a bass cabinet.
std::vector<double> cabinetTweeter(const CabinetDescription& cab, double fs, std::size_t n);

} // namespace Resources
