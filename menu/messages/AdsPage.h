#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// A message panel's page as the panel draws it: its title, its text without markup, its links with the
// addresses resolved against the page's own, and the message it carries. The message is given by the
// page's global script values CURRENTMSG (the message id, a text or a number) and CURRENTMSGOPENS (below
// 1: shown once; n: a timed message of n launches), read from their first assignment in the page's scripts.
struct AdsPage
{
    struct Link
    {
        std::string title;
        std::string address;
    };

    std::string title;
    std::string text;
    std::vector<Link> links;
    juce::var currentMessage;      // void when the page does not set it
    juce::var currentMessageOpens; // void when the page does not set it

    static AdsPage parse(const std::string& html, const std::string& pageUrl);
};

// The literal first assigned to a global in script text: a quoted text or a number; void for
// anything else or no assignment.
juce::var pageGlobal(const std::string& html, const std::string& name);
// The message id of a CURRENTMSG value: a text of length above 0, or the text of a number whose integer
// part is not 0; empty when the page carries no message.
std::string messageIdOf(const juce::var& currentMessage);
