#include "tools/MetronomeClick.h"

#include "dsp/blocks/impulse/IrWavWriter.h"
#include "tests/platform/TestFolder.h"

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

using QN::ZRB::TK::MetronomeClick;

namespace
{
// A click whose frames are 1, 2, 3 ... scaled, so every written frame tells where in the click it is.
std::vector<float> rampClick(int length, float scale = 1e-3f)
{
    std::vector<float> click(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        click[size_t(i)] = float(i + 1) * scale;
    return click;
}

class MetronomeClickTest : public TestFolder
{
protected:
    std::string writeClick(const std::vector<float>& frames, const std::string& name = "click.wav")
    {
        const std::string wav = QN::ZRB::TK::encodeIrWav({frames}, 44100, QN::ZRB::TK::IrWavFormat::float32);
        std::ofstream(path(name), std::ios::binary) << wav;
        return path(name);
    }

    void load(int length)
    {
        clickLength = length;
        ASSERT_TRUE(click.loadSample(writeClick(rampClick(length))));
        click.setSampleRate(44100.0f);
    }

    // Renders `total` frames in blocks of `block`, free-running or at the beats `beatAt` gives for a position.
    std::vector<float> render(int total, int block)
    {
        std::vector<float> out(size_t(total), 0.0f);
        for (int at = 0; at < total; at += block)
        {
            float* channels[] = {out.data() + at, out.data() + at};
            click.process(channels, std::min(block, total - at));
        }
        return out;
    }

    // Where clicks start: frames holding the click's first value.
    static std::vector<int> onsets(const std::vector<float>& out)
    {
        std::vector<int> at;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] == 1e-3f) at.push_back(int(i));
        return at;
    }

    // Frames of each click written, in order: a complete click writes every frame of it.
    static bool everyClickComplete(const std::vector<float>& out, int length)
    {
        for (int start : onsets(out))
            for (int i = 0; i < length && start + i < int(out.size()); ++i)
                if (out[size_t(start + i)] != float(i + 1) * 1e-3f) return false;
        return true;
    }

    MetronomeClick click;
    int clickLength = 0;
};

TEST_F(MetronomeClickTest, FreeRunningClicksStartOneBeatApartAtAnyBlockSize)
{
    load(300);
    for (int block : {64, 256, 333, 4096})
    {
        click.resetFirstBeat();
        click.setEnabled(true);
        const auto out = render(5 * 22050 + 10, block);
        EXPECT_EQ(onsets(out), (std::vector<int>{0, 22050, 44100, 66150, 88200, 110250})) << block;
        EXPECT_TRUE(everyClickComplete(out, 300)) << block;
    }
}

TEST_F(MetronomeClickTest, AClickLongerThanTheRestOfItsBlockIsWrittenWhole)
{
    // 22050 falls 1570 frames into a block of 4096: the click's last part lands in the next block, and a
    // click shorter than what the block has left is written at once.
    load(3000);
    click.resetFirstBeat();
    click.setEnabled(true);
    const auto out = render(3 * 22050, 4096);
    EXPECT_EQ(onsets(out), (std::vector<int>{0, 22050, 44100}));
    EXPECT_TRUE(everyClickComplete(out, 3000));
}

TEST_F(MetronomeClickTest, ANewTempoTakesEffectAfterTheClickAlreadyDue)
{
    load(100);
    click.resetFirstBeat();
    click.setEnabled(true);
    auto first = render(86 * 256, 256); // up to 22016
    click.setTempo(60.0f);                 // 44100 samples a beat from the block that holds the next click
    auto rest = render(3 * 44100, 256);
    first.insert(first.end(), rest.begin(), rest.end());
    const int heldBlockStart = 22050 / 256 * 256; // 22016
    EXPECT_EQ(onsets(first), (std::vector<int>{0, 22050, heldBlockStart + 44100, heldBlockStart + 88200}));
}

TEST_F(MetronomeClickTest, SwitchedOnAfterATempoChangeItClicksAtOnceThenAtTheNewTempo)
{
    load(100);
    click.setTempo(90.0f); // 29400 samples a beat
    render(10000, 256);
    click.resetFirstBeat();
    click.setEnabled(true);
    EXPECT_EQ(onsets(render(2 * 29400 + 10, 256)), (std::vector<int>{0, 29400, 58800}));
}

TEST_F(MetronomeClickTest, SilentWhileNotAudibleAndWithoutASample)
{
    MetronomeClick empty;
    empty.setEnabled(true);
    std::vector<float> out(44100, 0.0f);
    float* channels[] = {out.data(), out.data()};
    empty.process(channels, 44100);
    EXPECT_EQ(onsets(out), std::vector<int>{});

    load(100);
    click.resetFirstBeat();
    click.setEnabled(true);
    click.setAudible(false);
    EXPECT_EQ(onsets(render(44100, 256)), std::vector<int>{});
}

TEST_F(MetronomeClickTest, TransportClicksFollowTheBeatAndSoundInACountInEvenWhenNotAudible)
{
    load(100);
    click.setAudible(false);
    std::vector<float> out(512, 0.0f);
    float* channels[] = {out.data(), out.data()};
    // Beat 1 starts at 22050; the block from 22000 holds it: silent while not audible...
    click.processAtBeat(channels, 256, 22000, 0, 1);
    EXPECT_EQ(onsets(out), std::vector<int>{});
    // ... but a count-in sounds: beat 2 at 44100, 100 count-in samples before it.
    click.processAtBeat(channels, 256, 0, 44000, 2);
    EXPECT_EQ(onsets(out), std::vector<int>{100});

    // A beat that began before the reported position starts at the next block's first frame.
    click.setAudible(true);
    std::fill(out.begin(), out.end(), 0.0f);
    click.processAtBeat(channels, 256, 66200, 0, 3); // beat 3 at 66150
    float* next[] = {out.data() + 256, out.data() + 256};
    click.processAtBeat(next, 256, 66456, 0, 3);
    EXPECT_EQ(onsets(out), std::vector<int>{256});
}

TEST_F(MetronomeClickTest, AFileThatDoesNotLoadKeepsThePreviousSample)
{
    load(100);
    std::ofstream(path("broken.wav")) << "not a wave file";
    EXPECT_FALSE(click.loadSample(path("broken.wav")));
    EXPECT_FALSE(click.loadSample(path("missing.wav")));
    // Longer than any click: refused.
    EXPECT_FALSE(click.loadSample(writeClick(std::vector<float>(44100 * 6, 0.1f), "long.wav")));
    EXPECT_EQ(click.clickLength(), 100);
    click.resetFirstBeat();
    click.setEnabled(true);
    EXPECT_TRUE(everyClickComplete(render(22050, 256), 100));
}

TEST_F(MetronomeClickTest, SamplesReplacedWhilePlayingAreNeverReadAfterRelease)
{
    const std::string a = writeClick(rampClick(2000), "a.wav");
    const std::string b = writeClick(rampClick(500, 2e-3f), "b.wav");
    ASSERT_TRUE(click.loadSample(a));
    click.setTempo(2000.0f); // a click every 1323 samples keeps the reads going
    click.resetFirstBeat();
    click.setEnabled(true);
    std::atomic<bool> running{true};
    std::thread audio([&] {
        std::vector<float> out(64);
        float* channels[] = {out.data(), out.data()};
        while (running.load())
        {
            std::fill(out.begin(), out.end(), 0.0f);
            click.process(channels, 64);
        }
    });
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(click.loadSample(i % 2 ? b : a));
    running.store(false);
    audio.join();
    EXPECT_EQ(click.clickLength(), 500);
}
} // namespace
