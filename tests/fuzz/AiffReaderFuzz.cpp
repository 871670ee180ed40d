#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "tests/fuzz/AudioFileReaderFuzz.h"
#include "tests/fuzz/FuzzInputFile.h"

// AIFF input, at the file's rate and converted to another.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size, ".aiff");
    for (int rate : {LAF::AudioEAFReader::fileRate, 44100})
    {
        LAF::AudioEAFReader reader;
        reader.setSampleRate(rate);
        readAround(reader, path);
    }
    return 0;
}
