#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 at a free port, run by a test on threads of its own. Each path answers
// with a fixed response; a held path sends its headers and then waits for `release()` (or the server's end)
// before it sends its body. Every connection closes after its response.
class LocalHttpServer
{
public:
    struct Response
    {
        int status = 200;
        juce::MemoryBlock body;
        bool held = false;
    };

    explicit LocalHttpServer(std::map<juce::String, Response> routes) : responses(std::move(routes))
    {
        listener.createListener(0, "127.0.0.1");
        acceptor = std::thread([this] { acceptAll(); });
    }

    ~LocalHttpServer()
    {
        stopping = true;
        released.signal();
        listener.close();
        acceptor.join();
        for (std::thread& connection : connections) connection.join();
    }

    juce::URL url(const juce::String& path) const
    {
        return juce::URL("http://127.0.0.1:" + juce::String(listener.getBoundPort()) + path);
    }

    void release() { released.signal(); }
    // How many responses were sent whole.
    int served() const { return answered; }

private:
    void acceptAll()
    {
        while (!stopping)
        {
            std::unique_ptr<juce::StreamingSocket> socket(listener.waitForNextConnection());
            if (socket == nullptr || stopping) return;
            connections.emplace_back([this, s = std::shared_ptr<juce::StreamingSocket>(std::move(socket))] { answer(*s); });
        }
    }

    static juce::String requestedPath(juce::StreamingSocket& socket)
    {
        juce::MemoryOutputStream request;
        char byte = 0;
        while (!request.toString().contains("\r\n\r\n") && socket.waitUntilReady(true, 5000) == 1
               && socket.read(&byte, 1, false) == 1)
            request.writeByte(byte);
        return request.toString().fromFirstOccurrenceOf(" ", false, false).upToFirstOccurrenceOf(" ", false, false);
    }

    void answer(juce::StreamingSocket& socket)
    {
        const auto found = responses.find(requestedPath(socket));
        const Response response = found != responses.end() ? found->second : Response{404, {}, false};
        const juce::String head = "HTTP/1.1 " + juce::String(response.status) + " Answer\r\nContent-Length: "
                                  + juce::String(response.body.getSize()) + "\r\nConnection: close\r\n\r\n";
        socket.write(head.toRawUTF8(), static_cast<int>(head.getNumBytesAsUTF8()));
        if (response.held) released.wait(-1);
        if (stopping) return;
        socket.write(response.body.getData(), static_cast<int>(response.body.getSize()));
        ++answered;
    }

    const std::map<juce::String, Response> responses;
    juce::StreamingSocket listener;
    juce::WaitableEvent released{true};
    std::atomic<bool> stopping = false;
    std::atomic<int> answered = 0;
    std::thread acceptor;
    std::vector<std::thread> connections;
};
