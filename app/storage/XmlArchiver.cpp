/*
 * Writes objects as tagged text and rebuilds arrays of mixed classes through a shared, locked
 * registry of makers. An array stores each element's class name beside its fields; decoding looks
 * that name up, makes an empty object and lets it read its own fields. A class must therefore be
 * registered under the name its className gives before an array holding it is decoded.
 */
#include "app/storage/XmlArchiver.h"

#include "platform/base/FileUtilities.h"

#include <map>
#include <mutex>

namespace XmlArchiver
{
namespace
{
struct Classes
{
    std::mutex mutex;
    std::map<std::string, std::function<std::unique_ptr<Archivable>()>> makers;
};

Classes& classes()
{
    // Built on first use, so registering during static initialisation works whatever the order of
    // the source files.
    static Classes registry;
    return registry;
}

// The content of the first element of that name in the range, or none.
bool element(const CXText::XmlChunk& range, const std::string& name, CXText::XmlChunk& content)
{
    CXText::XmlChunk tag;
    return range.find(CXText::XmlChunk(name), content, tag);
}
} // namespace

bool Archivable::encodeXmlToFile(const std::string& path) const
{
    std::string text;
    encodeXml(text);
    return writeStringToFile(text, path);
}

// True says only that text was read: decodeXml reports nothing. On false the object is untouched.
bool Archivable::decodeXmlFromFile(const std::string& path)
{
    std::string text;
    if (!readFileToString(path, text) || text.empty()) return false;
    decodeXml(CXText::XmlChunk(text));
    return true;
}

void registerClass(const std::string& name, std::function<std::unique_ptr<Archivable>()> make)
{
    Classes& c = classes();
    const std::lock_guard lock(c.mutex);
    // A later registration under the same name replaces the earlier one.
    c.makers[name] = std::move(make);
}

std::unique_ptr<Archivable> makeObject(const std::string& name)
{
    Classes& c = classes();
    const std::lock_guard lock(c.mutex);
    const auto found = c.makers.find(name);
    // The maker runs with the mutex held, so it must not call registerClass or makeObject itself.
    return found != c.makers.end() ? found->second() : nullptr;
}

void addXmlChunk(std::string& out, const std::string& tag, const std::string* value)
{
    out += "<" + tag + ">" + (value != nullptr ? *value : std::string()) + "</" + tag + ">";
}

void addXmlChunk(std::string& out, const std::string& tag, const std::string& value)
{
    addXmlChunk(out, tag, &value);
}

void addXmlChunk(std::string& out, const std::string& tag, int value)
{
    addXmlChunk(out, tag, CXText::Text().assign(value));
}

void addXmlChunk(std::string& out, const std::string& tag, float value)
{
    addXmlChunk(out, tag, CXText::Text().assign(value));
}

void addXmlChunk(std::string& out, const std::string& tag, const std::function<std::string()>& value)
{
    // The block runs before anything is appended to the output.
    addXmlChunk(out, tag, value());
}

void ArchivedArray::encodeXml(std::string& out) const
{
    out += "<array><items>";
    for (const auto& item : elements)
    {
        out += "<item>";
        // Written ahead of the item's own fields because decoding takes the first "classname" it
        // finds. Elements must not be null.
        addXmlChunk(out, "classname", item->className());
        item->encodeXml(out);
        out += "</item>";
    }
    out += "</items></array>";
}

void ArchivedArray::decodeXml(const CXText::XmlChunk& chunk)
{
    // Cleared before the checks, so a chunk without an array leaves this one empty.
    elements.clear();
    CXText::XmlChunk array, items;
    if (!element(chunk, "array", array) || !element(array, "items", items)) return;
    CXText::XmlChunkEnumerator each(items, "item");
    CXText::XmlChunk item, tag;
    while (each.next(item, tag))
    {
        CXText::XmlChunk name;
        if (!element(item, "classname", name)) continue;
        if (auto object = makeObject(name.text()))
        {
            object->decodeXml(item);
            elements.push_back(std::move(object));
        }
    }
}

} // namespace XmlArchiver
