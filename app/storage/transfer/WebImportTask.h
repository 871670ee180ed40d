#pragma once

#include "app/storage/transfer/WebImport.h"

#include <functional>
#include <memory>
#include <string>

// The Wi-Fi song transfer as a task the song screen drives: `run` starts a fresh import (its songs folder
// empty) and serves until `abort`; `state` is the text to show ("Starting up...", then the address with
// the code, "Stop..." at the end) and `progress` the running upload's share, 0 to 1. Each file that
// arrives whole is moved into the Documents folder under its own name, or under a new one ("NAME (2).EXT")
// when that is taken. Everything runs on the main thread; the uploads reach it through the main queue.
class WebImportTask : private WebImportDelegate
{
public:
    WebImportTask(); // the transfer's default options: port 8080
    explicit WebImportTask(WebImport::Options options);
    ~WebImportTask() override;
    WebImportTask(const WebImportTask&) = delete;
    WebImportTask& operator=(const WebImportTask&) = delete;

    // Starts the transfer; when it cannot, shows the alert "Could not start file receive." and gives false.
    bool run();
    void abort();
    float progress() const { return currentProgress; }
    const std::string& state() const { return currentState; }
    bool startStopServer(bool start);

    const WebImport* webImport() const { return import.get(); }
    // Called with the path in Documents of each song that arrives.
    void setArrivalHandler(std::function<void(const std::string& path)> handler)
    {
        arrived = std::move(handler);
    }

private:
    void visibleWebAddress(const std::string& text) override;
    void transferStarts() override { currentProgress = 0.0f; }
    void transferEnds() override { currentProgress = 1.0f; }
    void transferProgress(float percent) override { currentProgress = percent / 100.0f; }
    void transferredSuccessful(const std::string& path, const std::string& name) override;

    WebImport::Options options;
    std::unique_ptr<WebImport> import;
    std::string currentState;
    std::string urlToDisplay;
    float currentProgress = 0.0f;
    std::function<void(const std::string&)> arrived;
};
