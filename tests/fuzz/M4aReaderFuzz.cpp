/*
 * Saves each input under the .m4a extension, by which the reader picks its decoder, and reads
 * blocks of it at one rate only.
 */
#include "dsp/blocks/audiofile/AudioEAFReader.h"
#include "tests/fuzz/AudioFileReaderFuzz.h"
#include "tests/fuzz/FuzzInputFile.h"

// M4A input through the FFmpeg demuxer and decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = writeFuzzInput(data, size, ".m4a");
    LAF::AudioEAFReader reader;
    reader.setSampleRate(LAF::AudioEAFReader::fileRate);
    readAround(reader, path);
    return 0;
}
