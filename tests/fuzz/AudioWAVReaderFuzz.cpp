#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "dsp/blocks/audiofile/AudioWAVReader.h"
#include "tests/fuzz/AudioFileReaderFuzz.h"
#include "tests/fuzz/FuzzInputFile.h"

// WAV input through our own reader and through the general decoding reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size, ".wav");
    LAF::AudioWAVReader wav;
    readAround(wav, path);
    LAF::AudioEAFReader decoded;
    readAround(decoded, path);
    return 0;
}
