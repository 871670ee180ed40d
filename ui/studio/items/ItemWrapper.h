#pragma once

#include "daw/ProjectItem.h"
#include "ui/studio/items/ProjectItemDelegate.h"

#include <memory>

class ItemWrapper;

// The tree listener of one `ItemWrapper`: it keeps its own copy of the item (the same shared node) and is
// registered on that copy's tree from construction to destruction.
class ProjectItemWrapper final : public juce::ValueTree::Listener
{
public:
    ProjectItemWrapper(const QN::DAW::ProjectItem& item, ItemWrapper* owner);
    ~ProjectItemWrapper() override;
    ProjectItemWrapper(const ProjectItemWrapper&) = delete;
    ProjectItemWrapper& operator=(const ProjectItemWrapper&) = delete;

    QN::DAW::ProjectItem& getItem() { return item; }

private:
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree& child) override;
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree& child, int) override;
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged(juce::ValueTree&) override {}

    QN::DAW::ProjectItem item;
    juce::ValueTree listened; // the handle the listener is registered on: this copy's node
    ItemWrapper* owner;       // not owned: the owner owns this listener
};

// Binds a view to one node of the project document: it turns every change of the node and of its
// descendants into the messages of `ProjectItemDelegate`. The delegate is held weakly: once it is gone the
// wrapper keeps listening and drops the changes. Created and released with its view on the main thread;
// after the wrapper is destroyed no callback arrives.
class ItemWrapper
{
public:
    // Copies the item (the caller keeps its own) and starts listening at once. No delegate makes a wrapper
    // that only carries the item handle.
    explicit ItemWrapper(const QN::DAW::ProjectItem& item, std::weak_ptr<ProjectItemDelegate> delegate = {});
    ItemWrapper(const ItemWrapper&) = delete;
    ItemWrapper& operator=(const ItemWrapper&) = delete;

    // The wrapper's own copy of the item, valid as long as the wrapper.
    QN::DAW::ProjectItem* getItem() { return &cppWrapper->getItem(); }

    std::shared_ptr<ProjectItemDelegate> getDelegate() const { return delegate.lock(); }
    void setDelegate(std::weak_ptr<ProjectItemDelegate> newDelegate) { delegate = std::move(newDelegate); }

    // Tells the delegate that every property the item itself holds changed, in the tree's order.
    void triggerPropertiesUpdate();

    // The listener's entry points; views do not call them.
    void propertyChanged(const juce::Identifier& property);
    void childAdded(const juce::ValueTree& child);
    void childRemoved(const juce::ValueTree& child);

private:
    std::weak_ptr<ProjectItemDelegate> delegate;
    // Declared last, so it is destroyed (and stops listening) first.
    std::unique_ptr<ProjectItemWrapper> cppWrapper;
};
