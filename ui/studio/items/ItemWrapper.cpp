/*
 * Carries changes of a project node to a view: the tree calls the listener, the listener calls its
 * owner, and the owner passes the change to the delegate if that still exists.
 */
#include "ui/studio/items/ItemWrapper.h"

ProjectItemWrapper::ProjectItemWrapper(const QN::DAW::ProjectItem& item, ItemWrapper* owner)
    : item(item), listened(item.getValueTree()), owner(owner)
{
    // JUCE ties a listener to this `ValueTree` object, not to the shared node, so the handle has
    // to be a member that lives as long as the registration.
    listened.addListener(this);
}

ProjectItemWrapper::~ProjectItemWrapper()
{
    listened.removeListener(this);
}

void ProjectItemWrapper::valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier& property)
{
    // The changed tree is not passed on, so the delegate cannot tell the item's own property from
    // a descendant's.
    owner->propertyChanged(property);
}

void ProjectItemWrapper::valueTreeChildAdded(juce::ValueTree&, juce::ValueTree& child)
{
    owner->childAdded(child);
}

void ProjectItemWrapper::valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree& child, int)
{
    owner->childRemoved(child);
}

ItemWrapper::ItemWrapper(const QN::DAW::ProjectItem& item, std::weak_ptr<ProjectItemDelegate> delegate)
    : delegate(std::move(delegate)), cppWrapper(std::make_unique<ProjectItemWrapper>(item, this))
{
}

void ItemWrapper::triggerPropertiesUpdate()
{
    const auto& item = *getItem();
    for (int index = 0; index < item.getNumProperties(); ++index)
        propertyChanged(item.getPropertyName(index));
}

void ItemWrapper::propertyChanged(const juce::Identifier& property)
{
    // The locked pointer keeps the delegate alive until the call returns.
    if (auto target = delegate.lock()) target->itemPropertyChanged(property);
}

void ItemWrapper::childAdded(const juce::ValueTree& child)
{
    if (auto target = delegate.lock()) target->itemChildAdded(child);
}

void ItemWrapper::childRemoved(const juce::ValueTree& child)
{
    if (auto target = delegate.lock()) target->itemChildRemoved(child);
}
