#pragma once

#include <cstddef>

namespace Platform
{

// A large float array whose pages the system provides only when they are first written, so that a buffer
// sized for the longest use costs memory only for what is used. Zero-filled; not copyable.
class ReservedFloats
{
public:
    ReservedFloats() = default;
    ~ReservedFloats();
    ReservedFloats(const ReservedFloats&) = delete;
    ReservedFloats& operator=(const ReservedFloats&) = delete;

    // Replaces the array by one of n zeros (keeping the first `keep` values of the old one); false, with
    // no array, when the system refuses.
    bool reserve(size_t n, size_t keep = 0);
    float* data() const { return values; }
    size_t size() const { return count; }

private:
    void release();

    float* values = nullptr;
    size_t count = 0;
};

} // namespace Platform
