/*
 * Recognises audio formats by fixed marks in a file's first bytes.
 */
#include "app/storage/transfer/AudioSignature.h"

namespace
{
bool holds(const std::string& head, size_t at, const char* text)
{
    return head.compare(at, std::char_traits<char>::length(text), text) == 0;
}

unsigned byteAt(const std::string& head, size_t at)
{
    return at < head.size() ? static_cast<unsigned char>(head[at]) : 0u;
}
} // namespace

bool looksLikeAudio(const std::string& head)
{
    // Keeps the offsets below within the text; compare throws when its start lies past the end.
    if (head.size() < audioSignatureLength) return false;
    const bool wave = (holds(head, 0, "RIFF") || holds(head, 0, "RF64")) && holds(head, 8, "WAVE");
    const bool aiff = holds(head, 0, "FORM") && (holds(head, 8, "AIFF") || holds(head, 8, "AIFC"));
    // A frame sync is eleven set bits: 0xff, then for example 0xfb, whose top three bits give
    // 0xe0.
    const bool mpegFrame = byteAt(head, 0) == 0xff && (byteAt(head, 1) & 0xe0) == 0xe0; // MP3 and ADTS AAC
    return wave || aiff || holds(head, 0, "ID3") || mpegFrame || holds(head, 4, "ftyp");
}
