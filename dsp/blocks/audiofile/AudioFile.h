#pragma once

namespace LAF
{

// Common base of the file readers and writers.
class AudioFile
{
public:
    virtual ~AudioFile() = default;
};

} // namespace LAF
