#pragma once

#include "ui/studio/items/ProjectItemDelegate.h"

#include <functional>
#include <memory>

// An item wrapper's delegate that hands every property change, from whatever thread made it, to the main
// thread, where it runs `changed` only while the delegate still lives. Made with `make`, as the wrapper
// holds its delegate weakly.
class MainQueueItemDelegate final : public ProjectItemDelegate,
                                    public std::enable_shared_from_this<MainQueueItemDelegate>
{
public:
    using Changed = std::function<void(const juce::Identifier& property)>;

    static std::shared_ptr<MainQueueItemDelegate> make(Changed changed)
    {
        return std::shared_ptr<MainQueueItemDelegate>(new MainQueueItemDelegate(std::move(changed)));
    }

    void itemPropertyChanged(const juce::Identifier& property) override;

private:
    explicit MainQueueItemDelegate(Changed handler) : changed(std::move(handler)) {}

    Changed changed;
};
