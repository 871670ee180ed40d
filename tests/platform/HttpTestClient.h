#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

// A client of the embedded HTTP server on 127.0.0.1 that sends exactly the bytes a test gives, in the
// pieces it gives, and reads the answer to the end.
class HttpTestClient
{
public:
    explicit HttpTestClient(uint16_t port)
    {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval limit{10, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~HttpTestClient() { close(); }
    HttpTestClient(const HttpTestClient&) = delete;
    HttpTestClient& operator=(const HttpTestClient&) = delete;

    bool isConnected() const { return connected; }
    int descriptor() const { return socket; }
    bool send(const std::string& bytes) const
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }
    // The whole answer, until the server closes (or ten silent seconds pass).
    std::string receive() const
    {
        std::string answer;
        char piece[65536];
        for (ssize_t n; (n = ::recv(socket, piece, sizeof piece, 0)) > 0;)
            answer.append(piece, size_t(n));
        return answer;
    }
    void close()
    {
        if (socket >= 0) ::close(socket);
        socket = -1;
    }

    // The status of an answer's first line, 0 when there is none.
    static int status(const std::string& answer)
    {
        return answer.compare(0, 9, "HTTP/1.1 ") == 0 ? std::atoi(answer.c_str() + 9) : 0;
    }
    static std::string body(const std::string& answer)
    {
        const size_t end = answer.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : answer.substr(end + 4);
    }
    // Sends a whole request and gives the answer.
    static std::string exchange(uint16_t port, const std::string& request)
    {
        HttpTestClient client(port);
        return client.send(request) ? client.receive() : std::string();
    }

private:
    int socket = -1;
    bool connected = false;
};
