#pragma once

#include "app/storage/CXText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A light archiving scheme: an object writes itself as a flat run of "<tag>value</tag>" pairs and reads
// itself back through the chunk scanner. Values are written as they stand (nothing is escaped, nothing is
// decoded on reading), so a value must not hold "<". Integers are written "%d", floats "%f".
namespace XmlArchiver
{

// An object that can be archived; by default it writes and reads nothing.
class Archivable
{
public:
    virtual ~Archivable() = default;
    // The name its class is registered under (see `registerClass`), written for the elements of arrays.
    virtual std::string className() const { return {}; }
    virtual void encodeXml(std::string&) const {}
    virtual void decodeXml(const CXText::XmlChunk&) {}

    // Writes encodeXml's text to the file, replacing it atomically; whether that worked.
    bool encodeXmlToFile(const std::string& path) const;
    // Reads the file and decodes it when it holds any text; whether it did.
    bool decodeXmlFromFile(const std::string& path);
};

// Makes the objects of a class by its archived name.
void registerClass(const std::string& name, std::function<std::unique_ptr<Archivable>()> make);
std::unique_ptr<Archivable> makeObject(const std::string& name);

void addXmlChunk(std::string& out, const std::string& tag, const std::string* value); // null: empty value
void addXmlChunk(std::string& out, const std::string& tag, const std::string& value);
void addXmlChunk(std::string& out, const std::string& tag, int value);
void addXmlChunk(std::string& out, const std::string& tag, float value);
void addXmlChunk(std::string& out, const std::string& tag, const std::function<std::string()>& value);

// For each element, "<tag>", what the block appends for it, "</tag>".
template <typename T>
std::string collectStringWithTag(const std::vector<T>& elements, const std::string& tag,
                                 const std::function<void(std::string&, const T&, size_t)>& block)
{
    std::string out;
    for (size_t i = 0; i < elements.size(); ++i)
    {
        out += "<" + tag + ">";
        block(out, elements[i], i);
        out += "</" + tag + ">";
    }
    return out;
}

template <typename T>
void addXmlChunk(std::string& out, const std::string& outerTag, const std::vector<T>& elements,
                 const std::string& innerTag, const std::function<void(std::string&, const T&, size_t)>& block)
{
    addXmlChunk(out, outerTag, collectStringWithTag(elements, innerTag, block));
}

// An array of archivable objects, each archived with its class name so that it can be rebuilt.
class ArchivedArray : public Archivable
{
public:
    void encodeXml(std::string& out) const override;
    // Rebuilds the elements; an item whose class is not registered is skipped.
    void decodeXml(const CXText::XmlChunk& chunk) override;

    std::vector<std::unique_ptr<Archivable>> elements;
};

} // namespace XmlArchiver
