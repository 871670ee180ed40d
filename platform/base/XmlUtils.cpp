/*
 * Builds a tree of nodes from XML with expat and writes such a tree back as text. During a parse,
 * a stack of the open elements tells the collector which node receives the next child or piece of
 * text; afterwards the document element is moved out to the caller. The typed getters and setters
 * work on the text of the first child with the given name, so a number is converted anew at each
 * read and write.
 */
#include "platform/base/XmlUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <expat.h>

namespace XmlUtils
{
namespace
{
// Where a number's text starts once leading white space and a plus sign are skipped.
const char* numberStart(const std::string& text)
{
    // std::from_chars takes neither leading white space nor a plus sign, so both are skipped here.
    // The sign is passed over only before a digit or a point: "+-5" keeps it and converts to
    // nothing.
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+' && (std::isdigit(static_cast<unsigned char>(p[1])) || p[1] == '.')) ++p;
    return p;
}

// Characters XML 1.0 cannot hold at all are left out so that the file stays readable; carriage returns
// and, in attributes, tabs and line breaks are written as references so that they read back as they are.
void appendEscaped(std::string& out, const std::string& text, bool attribute)
{
    for (const char c : text)
    {
        // Unsigned, because the bytes of a multi-byte UTF-8 character are negative where char is
        // signed and would fail the 0x20 test below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default:
            if (byte >= 0x20) out.push_back(c);
        }
    }
}
} // namespace

// Turns expat's callbacks into nodes below a nameless root.
class ExPatCollector
{
public:
    // With the root at the bottom of the stack, the document element is added to a parent like any
    // other.
    ExPatCollector() { open.push_back(&root); }
    virtual ~ExPatCollector() = default;

    static void start(void* data, const XML_Char* elementName, const XML_Char** pairs)
    {
        auto& self = *static_cast<ExPatCollector*>(data);
        // The size counts the root too, so with 1000 elements open it is 1001 and the next one is
        // refused. For a parsed tree the limit also bounds the recursion of appendTo and of the
        // nodes' destruction.
        if (int(self.open.size()) > maximumDepth)
        {
            self.tooDeep = true;
            XML_StopParser(self.parser, XML_FALSE);
            return;
        }
        Node* node = self.open.back()->addChild(elementName);
        // Expat passes names and values alternately, ended by a null name.
        for (int i = 0; pairs[i] != nullptr; i += 2)
            node->attributes[pairs[i]] = pairs[i + 1];
        self.open.push_back(node);
    }
    static void end(void* data, const XML_Char*) { static_cast<ExPatCollector*>(data)->open.pop_back(); }
    static void characters(void* data, const XML_Char* s, int length)
    {
        // Expat may deliver one run of text in several calls, hence the append. Text on both sides
        // of a child is joined as well: "a<b/>c" leaves "ac".
        static_cast<ExPatCollector*>(data)->open.back()->text.append(s, size_t(length));
    }

    Node root{""};
    // The pointers stay good while siblings are added, since the children vector moves its
    // unique_ptrs and not the nodes.
    std::vector<Node*> open;
    XML_Parser parser = nullptr;
    bool tooDeep = false;
};

Node* Node::addChild(const std::string& childName)
{
    children.push_back(std::make_unique<Node>(childName));
    return children.back().get();
}

Node* Node::findChild(const std::string& childName) const
{
    const auto found = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c->name == childName; });
    return found == children.end() ? nullptr : found->get();
}

bool Node::findChildren(const std::string& childName, std::vector<Node*>& found) const
{
    found.clear();
    for (const auto& child : children)
        if (child->name == childName) found.push_back(child.get());
    return !found.empty();
}

std::string Node::getChildText(const std::string& childName) const
{
    const Node* child = findChild(childName);
    return child != nullptr ? child->text : std::string();
}

int Node::getChildInt(const std::string& childName) const
{
    const Node* child = findChild(childName);
    if (child == nullptr) return 0;
    const char* start = numberStart(child->text);
    // Read as long long so that a value beyond int is clamped: "3000000000" gives INT_MAX. One too
    // long even for that is clamped by its sign. Reading stops at the first character that does
    // not fit, so "12.7" gives 12.
    long long value = 0;
    const auto [end, error] = std::from_chars(start, start + std::strlen(start), value);
    if (error == std::errc::result_out_of_range) return *start == '-' ? INT_MIN : INT_MAX;
    return error == std::errc() ? int(std::clamp<long long>(value, INT_MIN, INT_MAX)) : 0;
}

float Node::getChildFloat(const std::string& childName) const
{
    const Node* child = findChild(childName);
    if (child == nullptr) return 0.0f;
    const char* start = numberStart(child->text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(start, start + std::strlen(start), value);
    // Unlike the integer getter, this one gives 0 for a number outside the range of double. Text
    // after the number is ignored: "0.5 dB" gives 0.5.
    return error == std::errc() ? float(value) : 0.0f;
}

void Node::setChildText(const std::string& childName, const std::string& childText)
{
    Node* child = findChild(childName);
    (child != nullptr ? child : addChild(childName))->text = childText;
}

void Node::setChildInt(const std::string& childName, int value)
{
    setChildText(childName, std::to_string(value));
}

void Node::setChildFloat(const std::string& childName, float value)
{
    // The largest finite float has 39 digits before the point; with sign, point and eight decimals
    // that makes 49 characters, so to_chars has ample room.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 8);
    setChildText(childName, std::string(buffer, written.ptr));
}

std::string Node::toString() const
{
    std::string out;
    appendTo(out);
    return out;
}

void Node::appendTo(std::string& out) const
{
    // Names are written as they stand, so they must be valid XML names already; values and text
    // are escaped.
    out += "<" + name;
    for (const auto& [key, value] : attributes)
    {
        out += " " + key + "=\"";
        appendEscaped(out, value, true);
        out += "\"";
    }
    out += ">";
    // The text goes before all children, wherever it stood among them in a document that was read.
    appendEscaped(out, text, false);
    for (const auto& child : children)
        child->appendTo(out);
    out += "</" + name + ">";
}

std::unique_ptr<Node> parse(const std::string& document)
{
    std::string error;
    auto element = parse(document, error);
    if (element == nullptr) std::fprintf(stderr, "%s\n", error.c_str());
    return element;
}

std::unique_ptr<Node> parse(const std::string& document, std::string& error)
{
    ExPatCollector collector;
    const XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    collector.parser = parser;
    XML_SetUserData(parser, &collector);
    XML_SetElementHandler(parser, &ExPatCollector::start, &ExPatCollector::end);
    XML_SetCharacterDataHandler(parser, &ExPatCollector::characters);
    const bool parsed = document.size() <= size_t(INT_MAX) &&
                        XML_Parse(parser, document.data(), int(document.size()), XML_TRUE) == XML_STATUS_OK;
    std::unique_ptr<Node> element;
    // A failed parse can leave a partial tree in the collector; it is destroyed there and the
    // caller gets null.
    if (parsed && !collector.root.children.empty())
        element = std::move(collector.root.children.front());
    else
    {
        const char* reason =
            collector.tooDeep ? "elements nested too deeply" : XML_ErrorString(XML_GetErrorCode(parser));
        error = std::string(reason) + " at line " + std::to_string(XML_GetCurrentLineNumber(parser));
    }
    XML_ParserFree(parser);
    return element;
}

} // namespace XmlUtils
