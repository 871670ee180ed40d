#pragma once

// A web view for tests: it answers scripts from a table (a script it does not know fails), keeps what it
// was asked to load, and asks its listener about each load as a browser engine would before it navigates.
#include "menu/web/MenuWebView.h"

#include <map>
#include <vector>

class FakeWebView final : public MenuWebView
{
public:
    void loadFile(const std::string& path) override { navigate("file://" + path); }
    void loadAddress(const std::string& address, int) override { navigate(address); }
    void stopLoading() override {}
    bool isLoading() const override { return false; }
    void evaluate(const std::string& script, std::function<void(std::optional<std::string>)> done) override
    {
        evaluated.push_back(script);
        const auto found = answers.find(script);
        done(found == answers.end() ? std::nullopt : std::optional<std::string>(found->second));
    }
    juce::Component& view() override { return component; }

    // The page loads or fails as `fails` says.
    void navigate(const std::string& address)
    {
        Listener* listener = currentListener();
        if (listener != nullptr && !listener->shouldLoad(address)) return;
        loaded.push_back(address);
        if (listener == nullptr) return;
        listener->didStartNavigation();
        if (fails) return listener->didFailNavigation();
        listener->didCommitNavigation();
        listener->didFinishNavigation();
    }

    std::map<std::string, std::string> answers;
    std::vector<std::string> evaluated, loaded;
    bool fails = false;
    juce::Component component;
};
