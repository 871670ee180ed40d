#pragma once

namespace QN::ZRB::TK
{

// Runs an owner's rebuild at most once per `threshold` processed samples: a request is applied at once
// when the last rebuild is at least that far back, otherwise as soon as it is; requests in between cost
// one rebuild, which sees the newest settings.
template <typename Owner> struct DeferredRebuild
{
    using Operation = void (Owner::*)();

    Owner* owner;
    Operation operation;
    bool pending = false;
    unsigned int threshold = 4096;
    unsigned int counter = 0;

    void request() { pending = true; }

    void advance(unsigned int samples)
    {
        if (counter < threshold) counter += samples;
        if (!pending || counter < threshold) return;
        counter = 0;
        pending = false;
        (owner->*operation)();
    }

    // The owner rebuilt outside `advance`, with the newest settings: the next rebuild waits again.
    void rebuilt()
    {
        pending = false;
        counter = 0;
    }

    // The owner built off the audio thread, with the newest settings: the next request applies at once.
    void settle()
    {
        pending = false;
        counter = threshold;
    }
};

} // namespace QN::ZRB::TK
