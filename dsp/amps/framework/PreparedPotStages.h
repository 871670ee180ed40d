#pragma once

#include "dsp/blocks/units/PreparedDesigns.h"

#include <atomic>

namespace QN::ZRB::FX::VN3
{

// A '57-family power stage whose pot a knob turns, designed ahead on the main thread for the positions to
// come: a stage in use and spares, each tagged with its pot position, the position it was last rested at
// (its design's currents are measured from that rest) and the rate. setPot takes a spare designed for
// the position, carrying the running circuit over to it, and else designs the stage in use in place;
// either way it plays on as the one stage would after its own setPot. preparePot designs a spare as the
// stage in use will need it: rested where that one last was (which the audio thread publishes after each
// block), then set to the position. Power: a Calder57PowerStage.
template <typename Power> class PreparedPotStages
{
public:
    // Main thread, out of the audio path: the life cycle, on every stage; none counts as designed ahead
    // after a change of rate.
    void prepare()
    {
        stages.each([](Power& s) { s.prepare(); });
        ready = true;
    }
    void release()
    {
        stages.each([](Power& s) { s.release(); });
        stages.forget();
        ready = false;
    }
    void setSampleRate(float fs)
    {
        rate = fs;
        stages.each([fs](Power& s) { s.setSampleRate(fs); });
        stages.forget();
    }

    // Audio thread.
    void reset()
    {
        stages.current().reset();
        publishRest();
    }
    void process(float* samples, int n)
    {
        stages.current().process(samples, n);
        publishRest();
    }
    void setPot(float p)
    {
        Power& inUse = stages.current();
        if (!inUse.isReady())
        {
            inUse.setPot(p);
            return;
        }
        stages.use(
            {p, inUse.restingPot(), rate}, [p](Power& s) { s.setPot(p); },
            [](Power& next, const Power& previous) { next.continueFrom(previous); });
    }

    // Main thread, before setPot(p) on the audio thread.
    void preparePot(float p)
    {
        if (!ready || !(rate > 0.0f)) return;
        const float rested = restedAt.load(std::memory_order_relaxed);
        stages.prepare({p, rested, rate},
                       [&](Power& s)
                       {
                           s.setPot(rested);
                           s.reset();
                           s.setPot(p);
                       });
    }

private:
    struct Tag
    {
        float pot, restingPot, rate;
        bool operator==(const Tag&) const = default;
    };

    void publishRest() { restedAt.store(stages.current().restingPot(), std::memory_order_relaxed); }

    TK::PreparedDesigns<Power, Tag> stages;
    std::atomic<float> restedAt{0.5f}; // the stage in use's resting pot, for the main thread
    float rate = 0.0f;                 // the main thread's, set out of the audio path
    bool ready = false;                // the main thread's: the stages are prepared
};

} // namespace QN::ZRB::FX::VN3
