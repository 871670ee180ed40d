#pragma once

// What the global menu tells and asks the screen it is shown from.
class GlobalMenuDelegate
{
public:
    virtual ~GlobalMenuDelegate() = default;
    virtual void menuOpened() = 0;
    virtual void menuClosed() = 0;
    // Whether the menu goes back to its first page when it is shown again.
    virtual bool menuShouldRestartFromFirstPage() = 0;
    virtual void menuDidUpdateNews(int count) = 0;
};
