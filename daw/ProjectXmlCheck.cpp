/*
 * Runs the text once through expat without building a tree. The handlers share one Scan through
 * expat's user data: it counts the open elements, and an element too deep or a document type
 * declaration marks it refused and stops the parser.
 */
#include "daw/ProjectXmlCheck.h"

#include <expat.h>

#include <limits>
#include <memory>

namespace QN::DAW
{
namespace
{
struct Scan
{
    XML_Parser parser;
    int limit;
    int depth = 0;
    bool refused = false;

    void refuse()
    {
        refused = true;
        XML_StopParser(parser, XML_FALSE);
    }
};

void startElement(void* data, const XML_Char*, const XML_Char**)
{
    auto& scan = *static_cast<Scan*>(data);
    // With a limit of 2, an element inside the second level brings the depth to 3 and is refused.
    // Siblings do not add up, since endElement counts back down.
    if (++scan.depth > scan.limit) scan.refuse();
}

void endElement(void* data, const XML_Char*)
{
    --static_cast<Scan*>(data)->depth;
}

void doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<Scan*>(data)->refuse();
}
} // namespace

bool isPlainShallowXml(const juce::String& text, int deepestNesting)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                              &XML_ParserFree);
    if (parser == nullptr) return false;
    Scan scan{parser.get(), deepestNesting};
    XML_SetUserData(parser.get(), &scan);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetStartDoctypeDeclHandler(parser.get(), doctype);
    const char* bytes = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    // XML_Parse takes its length as an int, so a longer text is refused rather than cut.
    if (size > size_t(std::numeric_limits<int>::max())) return false;
    const bool parsed = XML_Parse(parser.get(), bytes, int(size), XML_TRUE) == XML_STATUS_OK;
    return parsed && !scan.refused;
}

} // namespace QN::DAW
