// libFuzzer target: any bytes as XML-like text for the chunk scanner; every chunk it gives lies inside the
// text (the sanitizer catches a read past it).
#include "app/storage/CXText.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"item", "a", "preset"})
    {
        for (const std::string& chunk : CXText::chunksByXmlChunk(text, name))
            CXText::stringByXmlChunk(chunk, name);
        CXText::floatByXmlChunk(text, name);
    }
    CXText::XmlChunk content, tag;
    CXText::XmlChunk(text).find(CXText::XmlChunk(), content, tag);
    return 0;
}
