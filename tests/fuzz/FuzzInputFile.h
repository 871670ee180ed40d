#pragma once

#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Writes one fuzz input to a file of this process with the given extension (the readers pick their
// decoder by it) and returns its path.
inline std::string writeFuzzInput(const uint8_t* data, size_t size, const char* extension)
{
    static const FuzzScratch folder("vantor-fuzz-input");
    static const std::string path = (folder.path / (std::string("input") + extension)).string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}
