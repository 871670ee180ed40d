/*
 * Picks a decoder from the lower-cased extension and returns whatever its `open` gives, so a null
 * from the chosen decoder is final. Only a path without an extension is probed, decoder by
 * decoder.
 */
#include "dsp/blocks/audiofile/AudioFileDecoder.h"

#include "dsp/blocks/audiofile/AiffLayout.h"
#include "dsp/blocks/audiofile/AudioFileType.h"
#include "dsp/blocks/audiofile/FFmpegAudioFileDecoder.h"
#include "dsp/blocks/audiofile/PcmFileDecoder.h"
#include "dsp/blocks/audiofile/VorbisFileDecoder.h"
#include "dsp/blocks/audiofile/WavLayout.h"

namespace LAF
{

std::unique_ptr<AudioFileDecoder> openAudioFileDecoder(const std::string& path)
{
    const std::string ext = lowerCaseExtension(path);
    if (ext == "wav") return PcmFileDecoder::open(path, readWavLayout);
    if (ext == "aif" || ext == "aiff" || ext == "aifc") return PcmFileDecoder::open(path, readAiffLayout);
    if (ext == "ogg") return VorbisFileDecoder::open(path);
    if (ext == "m4a" || ext == "mp4" || ext == "aac" || ext == "m4b" || ext == "flac" || ext == "mp3")
        return FFmpegAudioFileDecoder::open(path);
    // An unknown extension is refused without a look at the content: `song.txt` gives null even if
    // it holds WAV data.
    if (!ext.empty()) return nullptr;
    // No extension to go by (pasted audio, for one): the first decoder that takes the content.
    if (auto wav = PcmFileDecoder::open(path, readWavLayout)) return wav;
    if (auto aiff = PcmFileDecoder::open(path, readAiffLayout)) return aiff;
    if (auto vorbis = VorbisFileDecoder::open(path)) return vorbis;
    // The last candidate's result, null included, is the answer for the probe.
    return FFmpegAudioFileDecoder::open(path);
}

} // namespace LAF
