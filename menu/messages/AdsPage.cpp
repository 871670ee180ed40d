/*
 * Reads a message page's HTML by plain string searches, without building a document tree. Elements
 * are found in a lower-case copy of the markup and their text is cut from the original at the same
 * positions, so the two must keep the same length. AdsPage::parse drives the helpers: it takes
 * title, text and links from the markup, then joins the scripts and looks up the two globals in
 * them. Parts that are missing or cannot be read come out as empty texts or void values.
 * messageIdOf then turns the message value into the id that gets recorded.
 */
#include "menu/messages/AdsPage.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <utility>

namespace
{
bool isIdentifierChar(char c)
{
    // The cast matters: UTF-8 bytes above 127 can be negative as char, which std::isalnum must not
    // be given.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

// Answers s.size() when only blanks are left, so callers compare the result with the size before
// they index with it.
size_t skipBlanks(const std::string& s, size_t at)
{
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
        ++at;
    return at;
}

// The quoted text that starts at `at` (its quote), escapes of one character kept as that character.
juce::var quotedText(const std::string& s, size_t at)
{
    const char quote = s[at];
    std::string out;
    for (size_t i = at + 1; i < s.size(); ++i)
    {
        if (s[i] == quote) return juce::String::fromUTF8(out.c_str());
        // The backslash is dropped and the next character is kept even if it is the closing quote:
        // \" gives a quote, and \n gives the letter n, not a line break. A backslash that ends the
        // text has nothing to escape and is kept itself.
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        out.push_back(s[i]);
    }
    // Without a closing quote the value is void, not the part read so far.
    return {};
}

// A text gives a string, 12 a 64-bit integer and 1.5 a double. Names, expressions in brackets and
// the end of the text give void.
juce::var literalAt(const std::string& s, size_t at)
{
    if (at >= s.size()) return {};
    if (s[at] == '"' || s[at] == '\'') return quotedText(s, at);
    size_t end = at;
    if (end < s.size() && s[end] == '-') ++end;
    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) != 0 || s[end] == '.'))
        ++end;
    const std::string number = s.substr(at, end - at);
    // A number that runs into a letter is no literal: for 12px the digits end at p, so the result
    // is void, while 12; gives 12.
    if (number.empty() || number == "-" || (end < s.size() && isIdentifierChar(s[end]))) return {};
    const juce::String digits(number);
    if (number.find('.') != std::string::npos) return digits.getDoubleValue();
    return digits.getLargeIntValue();
}

std::string decodedEntities(std::string text)
{
    // &amp; has to come last. The markup &amp;lt; stands for the visible text &lt;, and decoding
    // the ampersand first would turn it into a bare < instead.
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                            {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), plain);
    return text;
}

// The markup with ASCII letters in lower case, byte for byte, so that positions in it stand for the page's.
std::string lowered(const std::string& html)
{
    std::string lower = html;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The position after the end tag of the element `name` that starts at `open`, or the end of the text.
size_t afterElement(const std::string& lower, size_t open, const std::string& name)
{
    const size_t close = lower.find("</" + name, open);
    // npos is kept apart up to the last line, because npos + 1 would wrap to 0 and send the caller
    // back to the start of the page.
    const size_t end = close == std::string::npos ? close : lower.find('>', close);
    return end == std::string::npos ? lower.size() : end + 1;
}

// Whether an element `name` starts at `open` ("<name" then a blank, "/" or ">").
bool startsElement(const std::string& lower, size_t open, const std::string& name)
{
    // The character after the name decides: <a href matches the name a, while <abbr does not.
    // `open` must lie within the text, or compare throws.
    if (lower.compare(open, name.size() + 1, "<" + name) != 0) return false;
    const size_t next = open + name.size() + 1;
    return next < lower.size() && (lower[next] == '>' || lower[next] == '/' ||
                                   std::isspace(static_cast<unsigned char>(lower[next])));
}

// The text of markup: tags, scripts, styles and the title dropped, entities decoded, blanks folded.
std::string plainText(const std::string& html)
{
    const std::string lower = lowered(html);
    std::string text;
    for (size_t i = 0; i < html.size();)
    {
        if (html[i] != '<')
        {
            const bool blank = std::isspace(static_cast<unsigned char>(html[i])) != 0;
            // A blank is written only after a non-blank, which drops leading blanks and folds a
            // run of spaces and line breaks into one space.
            if (!blank || (!text.empty() && text.back() != ' ')) text.push_back(blank ? ' ' : html[i]);
            ++i;
            continue;
        }
        bool hidden = false;
        for (const char* name : {"script", "style", "title"})
            if (startsElement(lower, i, name))
            {
                // Jumps over the whole element, since script code may hold < and > that are not
                // tags. With no end tag the rest of the page is dropped.
                i = afterElement(lower, i, name);
                hidden = true;
                break;
            }
        if (!hidden)
        {
            const size_t end = html.find('>', i);
            i = end == std::string::npos ? html.size() : end + 1;
        }
        // Each tag counts as a blank, so one<br>two reads "one two" and does not run together.
        if (!text.empty() && text.back() != ' ') text.push_back(' ');
    }
    // Entities are decoded after the tags are gone. An escaped &lt;b&gt; therefore stays in the
    // text as <b> and is not dropped as a tag.
    return juce::String::fromUTF8(decodedEntities(text).c_str()).trim().toStdString();
}

// The first element `name` from `from` on: its start tag, its inner markup and where it ends.
struct Element
{
    std::string tag, inner;
    size_t end = 0;
};

// The inner markup runs to the first end tag of that name, or to the end of the text without one.
// `end` is where that end tag begins, so a caller can pass it as the next `from`: the search looks
// for "<" and the name, which "</" does not match.
std::optional<Element> element(const std::string& html, const std::string& lower, const std::string& name,
                               size_t from)
{
    size_t open = lower.find("<" + name, from);
    // Passes over longer names with the same beginning, such as <article when looking for a.
    while (open != std::string::npos && !startsElement(lower, open, name))
        open = lower.find("<" + name, open + 1);
    if (open == std::string::npos) return std::nullopt;
    const size_t start = lower.find('>', open);
    if (start == std::string::npos) return std::nullopt;
    const size_t close = lower.find("</" + name, start);
    const size_t end = close == std::string::npos ? lower.size() : close;
    return Element{html.substr(open, start - open), html.substr(start + 1, end - start - 1), end};
}

// The value of an attribute of a start tag, quoted with either quote.
std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string lower = lowered(tag);
    for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1))
    {
        // A blank must stand before the name, so href is not found inside data-href.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(lower[at - 1]))) continue;
        const size_t equals = skipBlanks(tag, at + name.size());
        if (equals >= tag.size() || tag[equals] != '=') continue;
        const size_t value = skipBlanks(tag, equals + 1);
        // An unquoted value counts as empty, and so does one whose closing quote is missing.
        if (value >= tag.size() || (tag[value] != '"' && tag[value] != '\'')) return {};
        const size_t end = tag.find(tag[value], value + 1);
        return end == std::string::npos ? std::string() : tag.substr(value + 1, end - value - 1);
    }
    return {};
}

std::string resolved(const std::string& href, const std::string& pageUrl)
{
    if (href.find("://") != std::string::npos || pageUrl.empty()) return href;
    const juce::URL page(juce::String::fromUTF8(pageUrl.c_str()));
    if (!href.empty() && href[0] == '/')
        return (page.getScheme() + "://" + page.getDomain() +
                (page.getPort() > 0 ? ":" + juce::String(page.getPort()) : juce::String()))
                   .toStdString() +
               href;
    // The query goes first, since a slash inside it would otherwise be taken for the last one of
    // the path.
    const std::string base = pageUrl.substr(0, pageUrl.find_first_of("?#"));
    return base.substr(0, base.rfind('/') + 1) + href;
}
} // namespace

// The first assignment decides even when its value is no literal: the answer is then void and
// later assignments are not tried.
juce::var pageGlobal(const std::string& html, const std::string& name)
{
    for (size_t at = html.find(name); at != std::string::npos; at = html.find(name, at + 1))
    {
        const size_t after = at + name.size();
        // Keeps CURRENTMSG from matching the start of CURRENTMSGOPENS, where the next character is
        // O.
        if ((at > 0 && isIdentifierChar(html[at - 1])) ||
            (after < html.size() && isIdentifierChar(html[after])))
            continue;
        const size_t equals = skipBlanks(html, after);
        // Mentions that assign nothing are passed over, comparisons with == among them.
        if (equals >= html.size() || html[equals] != '=' ||
            (equals + 1 < html.size() && html[equals + 1] == '='))
            continue;
        return literalAt(html, skipBlanks(html, equals + 1));
    }
    return {};
}

std::string messageIdOf(const juce::var& currentMessage)
{
    if (currentMessage.isString()) return currentMessage.toString().toStdString();
    // The test is on the integer part: 0 and 0.5 both become 0 and give no id, while 42 gives
    // "42".
    if ((currentMessage.isInt() || currentMessage.isInt64() || currentMessage.isDouble()) &&
        juce::int64(currentMessage) != 0)
        return currentMessage.toString().toStdString();
    return {};
}

AdsPage AdsPage::parse(const std::string& html, const std::string& pageUrl)
{
    const std::string lower = lowered(html);
    AdsPage page;
    // The title is read on its own because plainText leaves title elements out of the page's text.
    if (const auto title = element(html, lower, "title", 0)) page.title = plainText(title->inner);
    page.text = plainText(html);
    for (auto link = element(html, lower, "a", 0); link; link = element(html, lower, "a", link->end))
    {
        const std::string href = attribute(link->tag, "href");
        // Entities are decoded before resolving, so &amp; between query parameters becomes a plain
        // &. Anchors without an href are no links and get no button.
        if (!href.empty())
            page.links.push_back({plainText(link->inner), resolved(decodedEntities(href), pageUrl)});
    }
    // Only script elements are searched, so the same words in the visible text set nothing. The
    // line break keeps the end of one script from joining the start of the next.
    std::string scripts;
    for (auto script = element(html, lower, "script", 0); script;
         script = element(html, lower, "script", script->end))
        scripts += script->inner + "\n";
    page.currentMessage = pageGlobal(scripts, "CURRENTMSG");
    page.currentMessageOpens = pageGlobal(scripts, "CURRENTMSGOPENS");
    return page;
}
