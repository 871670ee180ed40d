#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <string>

// The web view the menu lends to its web pages: it loads local files and online addresses, evaluates
// scripts in the loaded page and tells its listener about its navigation. Which engine draws the page is
// the maker's choice (`GlobalMenuViewController::setWebViewFactory`); without one the menu's web pages
// show that they could not load. Main thread only.
class MenuWebView
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Whether the view may load the address (the link router); false cancels it.
        virtual bool shouldLoad(const std::string& address) = 0;
        virtual void didStartNavigation() = 0;
        virtual void didCommitNavigation() = 0;
        virtual void didFinishNavigation() = 0;
        virtual void didFailNavigation() = 0;
    };

    virtual ~MenuWebView() = default;

    // A local file, with read access to the folder that holds it.
    virtual void loadFile(const std::string& path) = 0;
    virtual void loadAddress(const std::string& address, int timeoutSeconds) = 0;
    virtual void stopLoading() = 0;
    virtual bool isLoading() const = 0;
    // The script's value as text reaches `done` once evaluated; none when the script failed.
    virtual void evaluate(const std::string& script, std::function<void(std::optional<std::string>)> done) = 0;
    // What shows the page.
    virtual juce::Component& view() = 0;

    void setListener(Listener* newListener) { listener = newListener; }
    Listener* currentListener() const { return listener; }

private:
    Listener* listener = nullptr;
};
