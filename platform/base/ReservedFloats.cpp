/*
 * Backs the array with a private anonymous mapping: a reserve maps the new block, copies the kept
 * values across and then unmaps the old one.
 */
#include "platform/base/ReservedFloats.h"

#include <algorithm>
#include <sys/mman.h>

namespace Platform
{

ReservedFloats::~ReservedFloats()
{
    release();
}

void ReservedFloats::release()
{
    if (values) ::munmap(values, count * sizeof(float));
    values = nullptr;
    count = 0;
}

bool ReservedFloats::reserve(size_t n, size_t keep)
{
    float* fresh = nullptr;
    if (n > 0)
    {
        void* mapped = ::mmap(nullptr, n * sizeof(float), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED)
        {
            release();
            return false;
        }
        fresh = static_cast<float*>(mapped);
        // Bounded by the old count, so the rest of the new pages stay unwritten.
        std::copy_n(values, std::min({keep, count, n}), fresh);
    }
    release();
    values = fresh;
    count = n;
    return true;
}

} // namespace Platform
