#pragma once

#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/engine/cab/CabIRRows.h"
#include "tests/dsp/blocks/pack/TestPacks.h"

#include <string>
#include <vector>

namespace cabtest
{

// Where each piece of the test cabinets puts its delta (48 kHz files).
constexpr int nearOnAt = 0, nearOffAt = 100, farOnAt = 200, farOffAt = 300, impedanceAt = 3;
constexpr int farOnLateAt = 1000; // a second, quieter delta of the far on-axis piece past 512 samples
constexpr float farOnLateGain = 0.25f;
constexpr int tweeter11At = 50, tweeter60At = 60;
constexpr int specialAt = 5;
constexpr float specialGain = 0.5f;
// Cabinets with pieces: 0, 11 and 60; cabinet 3 has none. Microphones with pieces: rows 5, 2 and 12
// (Mic Model values 0, 1 and 2): a delta at the row's sample with the row's gain.
struct MicPiece
{
    int row, at;
    float gain;
};
constexpr MicPiece micPieces[] = {{5, 0, 1.0f}, {2, 1, 0.5f}, {12, 2, 0.25f}};

inline std::string cabinetPiece(int row, const char* suffix)
{
    return std::string(QN::ZRB::TK::cabinetRows[std::size_t(row)].basePath) + suffix + ".wav";
}

inline std::vector<float> twoDeltas(int at, int lateAt, float lateGain)
{
    auto x = testpacks::delta(1100, std::size_t(at));
    x[std::size_t(lateAt)] = lateGain;
    return x;
}

// Registers the pack of delta pieces once per process under the library's resource names.
inline void registerCabTestPack()
{
    static const bool registered = []
    {
        std::vector<std::pair<std::string, std::string>> entries;
        const auto add = [&](const std::string& name, const std::vector<float>& x)
        { entries.emplace_back(name, testpacks::monoWav(x, 48000)); };
        for (int row : {0, 11, 60})
        {
            add(cabinetPiece(row, "_IMPED"), testpacks::delta(400, impedanceAt));
            add(cabinetPiece(row, "_ON_NEAR"), testpacks::delta(400, nearOnAt));
            add(cabinetPiece(row, "_OFF_NEAR"), testpacks::delta(400, nearOffAt));
            add(cabinetPiece(row, "_ON_FAR"), twoDeltas(farOnAt, farOnLateAt, farOnLateGain));
            add(cabinetPiece(row, "_OFF_FAR"), testpacks::delta(400, farOffAt));
        }
        add(cabinetPiece(11, "_TW"), testpacks::delta(400, tweeter11At));
        add(cabinetPiece(60, "_TW"), testpacks::delta(400, tweeter60At));
        for (const auto& mic : micPieces)
            add(std::string(QN::ZRB::TK::microphoneRows[std::size_t(mic.row)].basePath) + ".wav",
                testpacks::delta(16, std::size_t(mic.at), mic.gain));
        add("ZRBResLegacy/StonemanX100/StonemanCab.wav", testpacks::delta(64, specialAt, specialGain));
        const auto dir = testpacks::scratchDir("cab");
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(dir / "cab.pak", testpacks::packOf(entries)));
        return true;
    }();
    (void)registered;
}

} // namespace cabtest
