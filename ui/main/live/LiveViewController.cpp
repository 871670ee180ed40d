#include "ui/main/live/LiveViewController.h"

// Until the live screen is drawn: its close button alone.
struct LiveViewController::Parts
{
    juce::TextButton close{"Close"};
    LooperViewControllerDelegate* looperDelegate = nullptr;
};

LiveViewController::LiveViewController(AppManager&, Idiom idiom) : parts(std::make_unique<Parts>())
{
    setBounds(referenceBounds(idiom));
    parts->close.onClick = [this] {
        if (auto* parent = getParentComponent()) parent->removeChildComponent(this);
        if (onClosed) onClosed();
    };
    addAndMakeVisible(parts->close);
    parts->close.setBounds(8, 8, 80, 32);
}

LiveViewController::~LiveViewController() = default;

void LiveViewController::setLooperDelegate(LooperViewControllerDelegate* delegate)
{
    parts->looperDelegate = delegate;
}
