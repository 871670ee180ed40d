#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A small element tree for the system's own XML files (presets, settings, the looper's state, MIDI bindings).
// Callers look children up by name and read or write their text as strings, integers or floats; numbers
// are written and read the same way whatever the user's locale.
namespace XmlUtils
{

class Node
{
public:
    explicit Node(std::string tagName) : name(std::move(tagName)) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A new child with that name and no text, appended and owned by this node.
    Node* addChild(const std::string& childName);
    // The first child with exactly that name, or null.
    Node* findChild(const std::string& childName) const;
    // Empties `found`, then appends every child with that name; whether there was one.
    bool findChildren(const std::string& childName, std::vector<Node*>& found) const;

    std::string getChildText(const std::string& childName) const;
    // The child's text as a leading decimal integer (0 when none converts, clamped to the int range).
    int getChildInt(const std::string& childName) const;
    // The child's text as a leading decimal number (0 when none converts).
    float getChildFloat(const std::string& childName) const;

    // Replaces the text of the first child of that name, or appends a child with the text.
    void setChildText(const std::string& childName, const std::string& childText);
    void setChildInt(const std::string& childName, int value);        // "%d"
    void setChildFloat(const std::string& childName, float value);    // "%2.8f"

    // The element and everything below it: no declaration, no line breaks, attributes sorted by name,
    // never a self-closing tag.
    std::string toString() const;

    std::string name;
    std::string text;
    std::vector<std::unique_ptr<Node>> children;
    std::map<std::string, std::string> attributes;

private:
    void appendTo(std::string& out) const;
};

// The document element of a whole document, or null (with one line on standard error) when it is not
// well-formed or nests deeper than `maximumDepth` elements.
std::unique_ptr<Node> parse(const std::string& document);
// The same, giving the reason in `error` rather than on standard error.
std::unique_ptr<Node> parse(const std::string& document, std::string& error);

inline constexpr int maximumDepth = 1000;

} // namespace XmlUtils
