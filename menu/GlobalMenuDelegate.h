#pragma once

#include <string>

namespace juce
{
class Component;
}

// What the global menu tells and asks the screen it is shown from. The optional operations do nothing by
// default; `respondsToMenuPdfSelected` says whether the host handles the PDF request.
class GlobalMenuDelegate
{
public:
    virtual ~GlobalMenuDelegate() = default;
    virtual void menuOpened() = 0;
    virtual void menuClosed() = 0;
    // Whether the menu goes back to its first page when it is shown again.
    virtual bool menuShouldRestartFromFirstPage() = 0;
    virtual void menuDidUpdateNews(int count) = 0;
    // The program's name in store links.
    virtual std::string appStoreAppName() { return "Vantor"; }

    virtual void appMenuNeedsUpdate(bool) {}
    virtual void appMenuDownloadStarted() {}
    virtual void appMenuDownloadFinished() {}
    virtual void appMenuDownloadFailed() {}
    virtual void appMenuUnzipFinished() {}
    virtual void appMenuUnzipFailed() {}
    virtual bool respondsToMenuPdfSelected() const { return false; }
    virtual void menuPdfSelected() {}
    virtual void didShowController(juce::Component&) {}
};
