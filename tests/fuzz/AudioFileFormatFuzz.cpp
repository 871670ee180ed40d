#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "tests/fuzz/AudioFileReaderFuzz.h"
#include "tests/fuzz/FuzzInputFile.h"

// One format's input (VANTOR_FUZZ_EXTENSION, by which the reader picks its decoder), at the file's rate and
// converted to another.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size, VANTOR_FUZZ_EXTENSION);
    for (int rate : {LAF::AudioEAFReader::fileRate, 44100})
    {
        LAF::AudioEAFReader reader;
        reader.setSampleRate(rate);
        readAround(reader, path);
    }
    return 0;
}
