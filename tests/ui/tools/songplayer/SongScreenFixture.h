#pragma once

#include "platform/base/MainQueue.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"
#include "tests/platform/TestFolder.h"
#include "tests/tools/songplayer/SongFile.h"
#include "tests/ui/kit/GuiTest.h"
#include "tools/songplayer/AudioPlayer.h"
#include "tools/songplayer/SongPlayerManager.h"
#include "ui/tools/songplayer/SongViewController.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The song screen over a song player and its validator at 44.1 kHz, songs written into the Documents folder,
// and the alerts it shows, whose buttons the test taps.
struct SongScreenTest : TestFolder
{
    static constexpr float rate = 44100.0f;
    static constexpr int block = 256;

    QN::ZRB::TK::AudioPlayer player, validator;
    QN::ZRB::TK::SongPlayerManager manager{player, &validator};
    std::unique_ptr<SongViewController> screen;
    std::vector<Platform::Alert> alerts;
    std::vector<std::function<void(size_t)>> taps;

    void SetUp() override
    {
        TestFolder::SetUp();
        std::filesystem::create_directories(documents());
        for (QN::ZRB::TK::AudioPlayer* p : {&player, &validator})
        {
            p->setSampleRate(rate);
            p->setBlockSize(block);
        }
        Platform::setAlertPresenter([this](const Platform::Alert& alert, const std::function<void(size_t)>& tap) {
            alerts.push_back(alert);
            taps.push_back(tap);
        });
    }
    void TearDown() override
    {
        screen.reset();
        Platform::setAlertPresenter({});
        TestFolder::TearDown();
    }

    static std::string documents() { return Platform::currentAppFolders().documents; }
    // A stereo song of `seconds` in Documents: a tone of `hz` in both channels alike (a voice in the middle)
    // at `level`.
    static void writeTone(const std::string& name, double seconds, double hz = 1000.0, float level = 0.5f)
    {
        std::vector<float> x(size_t(seconds * rate));
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = level * float(std::sin(2.0 * juce::MathConstants<double>::pi * hz * double(i) / rate));
        writeSong(documents() + "/" + name, x, x);
    }
    SongViewController& open(Idiom idiom = Idiom::tablet, const std::string& edition = "vantorfull")
    {
        screen = std::make_unique<SongViewController>(manager, idiom, edition, [] { return 44100; });
        screen->setBounds(0, 0, 320, 436);
        screen->setVisible(true);
        screen->viewWillAppear();
        return *screen;
    }
    // A tap on a row of the list, as the user makes it.
    void tapRow(int row)
    {
        screen->tableView().selectRow(row);
    }
    // The titles of the last alert's buttons.
    std::vector<std::string> buttonsOfLastAlert() const
    {
        std::vector<std::string> titles;
        for (const auto& b : alerts.back().buttons) titles.push_back(b.title);
        return titles;
    }
    void tapInLastAlert(const std::string& title)
    {
        const auto& buttons = alerts.back().buttons;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].title == title) return taps.back()(i);
        ADD_FAILURE() << "no button " << title;
    }
    // The RMS level in dB of `blocks` blocks the song player plays, as the rig engine renders it.
    float playedLevelDb(int blocks)
    {
        std::vector<float> left(block), right(block);
        double sum = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            player.renderStretched({left.data(), right.data()}, block);
            for (int i = 0; i < block; ++i) sum += double(left[size_t(i)]) * left[size_t(i)];
        }
        return float(10.0 * std::log10(sum / double(blocks * block) + 1e-20));
    }
};
