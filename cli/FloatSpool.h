#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cli
{

// Stereo float frames kept in a temporary file in a folder, written once and then read back from the
// start: a render's output between its passes, in place of memory. The file has no name once made, so
// nothing is left behind however the program ends.
class FloatSpool
{
public:
    // A spool in `folder` for writes and reads of at most `maxFrames` frames; null, with the reason in
    // `error`, when it cannot be made.
    static std::unique_ptr<FloatSpool> create(const std::filesystem::path& folder, int maxFrames,
                                              std::string& error);
    ~FloatSpool();
    FloatSpool(const FloatSpool&) = delete;
    FloatSpool& operator=(const FloatSpool&) = delete;

    bool write(const float* left, const float* right, int frames);
    // Goes back to the first frame; false when it cannot.
    bool rewind();
    // Reads the next frames, at most `maxFrames`: their count, 0 at the end, -1 when reading fails.
    int read(float* left, float* right);

private:
    FloatSpool(int descriptor, int maxFrames);

    int descriptor;
    std::vector<float> interleaved;
};

} // namespace cli
