/*
 * Builds the files that the tests read: mono WAV images and packs as byte strings, and scratch
 * folders to write them to. A test typically encodes samples, packs the bytes under a name and
 * writes the pack to a scratch folder, whose removal is left to program exit.
 */
#pragma once

#include "dsp/blocks/impulse/IrWavWriter.h"
#include "dsp/blocks/pack/PakWriter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testpacks
{

// The folders `scratchDir` made, removed as the test program ends.
struct ScratchDirs
{
    std::vector<std::filesystem::path> made;
    ~ScratchDirs()
    {
        // The overload with an error code does not report failures by throwing, which would end
        // the program from a destructor.
        std::error_code ignored;
        for (const auto& dir : made)
            std::filesystem::remove_all(dir, ignored);
    }
};

// A fresh folder under the temporary directory, unique to this process and tag.
inline std::filesystem::path scratchDir(const std::string& tag)
{
    static ScratchDirs dirs;
    auto dir = std::filesystem::temp_directory_path() / ("vantor-" + std::to_string(::getpid()) + "-" + tag);
    // Clears what an earlier call with the same tag left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dirs.made.push_back(dir);
    return dir;
}

inline std::string writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// `frames` samples of zero with `gain` at sample `at`.
inline std::vector<float> delta(std::size_t frames, std::size_t at = 0, float gain = 1.0f)
{
    std::vector<float> x(frames, 0.0f);
    // Requires at < frames; there is no bounds check.
    x[at] = gain;
    return x;
}

inline std::string monoWav(const std::vector<float>& x, uint32_t rate = 48000,
                           QN::ZRB::TK::IrWavFormat format = QN::ZRB::TK::IrWavFormat::float32)
{
    return QN::ZRB::TK::encodeIrWav({x}, rate, format);
}

inline std::string packOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    QN::VNK::Pak::PakWriter writer;
    // Entries are added in the given order, duplicates included.
    for (const auto& [name, bytes] : entries)
        writer.add(name, bytes);
    return writer.encode();
}

} // namespace testpacks
