/*
 * Runs a real server on a local port and talks to it in raw HTTP text, so malformed requests can
 * be sent as easily as good ones. The server gets a connection object from the factory in its
 * options; here that object serves files from the test folder and counts the bytes of POST bodies.
 * The cases cover refusals by status code, normal answers, and a stalled client together with
 * stopping and restarting.
 */
#include "platform/services/HttpServer.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/HttpTestClient.h"
#include "tests/platform/TestFolder.h"

namespace
{
// Serves the folder's files, and answers a POST with the number of body bytes it read.
class CountingConnection : public Platform::HttpConnection
{
public:
    using HttpConnection::HttpConnection;
    // POST is accepted for any path, so the POST cases below are refused for their body or length
    // and not for their method.
    bool supportsMethod(const std::string& method, const std::string& path) override
    {
        return method == "POST" || HttpConnection::supportsMethod(method, path);
    }
    // A body may arrive in several pieces, so the sizes are added up and the bytes themselves
    // dropped. Returning true accepts the piece.
    bool processDataChunk(const char*, size_t size) override
    {
        counted += size;
        return true;
    }
    Platform::HttpResponse httpResponseForMethod(const std::string& method, const std::string& path) override
    {
        if (method != "POST") return HttpConnection::httpResponseForMethod(method, path);
        // Shows the bytes received beside the announced length, so a body cut short or read too
        // far is visible in the answer.
        return Platform::HttpResponse::page(200,
                                            std::to_string(counted) + " of " + std::to_string(bodyLength()));
    }

private:
    size_t counted = 0;
};

class EmbeddedServer : public TestFolder
{
protected:
    void SetUp() override
    {
        TestFolder::SetUp();
        ASSERT_TRUE(writeStringToFile("GIF89a tiny", path("tiny.gif")));
        Platform::HttpServer::Options options;
        // Port 0 lets the system pick a free port, which is why requests ask listeningPort for the
        // real one.
        options.port = 0;
        // The limit is inclusive: the tests have 1000 bytes accepted and 1001 refused with 413.
        options.bodyLimit = 1000;
        options.headLimit = 2048;
        // Far longer than a test takes, so the idle client below is ended by stop and not by this
        // timeout.
        options.idleTimeout = std::chrono::seconds(60);
        // The folder is captured by value, as the factory runs long after SetUp has returned.
        options.connectionClass = [folder = path("")]
        { return std::make_unique<CountingConnection>(folder); };
        server = std::make_unique<Platform::HttpServer>(options);
        ASSERT_TRUE(server->start());
    }
    std::string exchange(const std::string& request) const
    {
        return HttpTestClient::exchange(server->listeningPort(), request);
    }
    std::unique_ptr<Platform::HttpServer> server;
};
} // namespace

TEST_F(EmbeddedServer, RefusesWhatItCannotServe)
{
    const struct
    {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"a head too long", "GET / HTTP/1.1\r\nX: " + std::string(3000, 'x') + "\r\n\r\n", 431},
        {"no HTTP", "HELLO\r\n\r\n", 400},
        {"a target that is no path", "GET http://elsewhere/ HTTP/1.1\r\n\r\n", 400},
        {"a header without a colon", "GET / HTTP/1.1\r\nbroken\r\n\r\n", 400},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", 400},
        {"a body without a length", "POST / HTTP/1.1\r\n\r\nsome bytes", 411},
        {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", 411},
        {"a body over the limit", "POST / HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", 413},
        {"a method not taken", "PUT /tiny.gif HTTP/1.1\r\nContent-Length: 1\r\n\r\nx", 405},
        {"a missing file", "GET /nothing.gif HTTP/1.1\r\n\r\n", 404},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpTestClient::status(exchange(c.request)), c.status) << c.what;
}

TEST_F(EmbeddedServer, AnswersFilesBodiesAndHeads)
{
    const std::string file = exchange("GET /tiny.gif HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(HttpTestClient::status(file), 200);
    // "GIF89a tiny" has 11 bytes. HEAD has to announce the same length while sending no body.
    EXPECT_NE(file.find("Content-Length: 11\r\n"), std::string::npos);
    EXPECT_EQ(HttpTestClient::body(file), "GIF89a tiny");
    const std::string head = exchange("HEAD /tiny.gif HTTP/1.1\r\n\r\n");
    EXPECT_NE(head.find("Content-Length: 11\r\n"), std::string::npos);
    EXPECT_EQ(HttpTestClient::body(head), "");
    // Exactly the announced 1000 bytes are counted; what follows them on the connection must not
    // reach the counter.
    EXPECT_EQ(HttpTestClient::body(exchange("POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n" +
                                            std::string(1000, 'b') + "and what lies beyond the length")),
              "1000 of 1000");

    // A client that waits for leave to send its body gets it first.
    HttpTestClient client(server->listeningPort());
    ASSERT_TRUE(client.send("POST / HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n"));
    char leave[25] = {};
    // The interim answer has 21 characters and two line ends, 25 bytes. MSG_WAITALL waits for them
    // all, since a plain recv may return fewer.
    ASSERT_EQ(::recv(client.descriptor(), leave, sizeof leave, MSG_WAITALL), 25);
    EXPECT_EQ(std::string(leave, 25), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(client.send("12345"));
    EXPECT_EQ(HttpTestClient::body(client.receive()), "5 of 5");
}

TEST_F(EmbeddedServer, AnIdleClientHoldsNoOtherAndStopEndsIt)
{
    HttpTestClient idle(server->listeningPort());
    // Without the empty line the head is incomplete, so the server goes on waiting for this client
    // while others must still be answered.
    ASSERT_TRUE(idle.send("GET /tiny.gif HTTP/1.1\r\n")); // and never the rest
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(HttpTestClient::body(exchange("GET /tiny.gif HTTP/1.1\r\n\r\n")), "GIF89a tiny");
    // Kept from before the stop, to prove afterwards that nothing listens there any more.
    const uint16_t port = server->listeningPort();
    server->stop();
    EXPECT_FALSE(server->isRunning());
    EXPECT_EQ(idle.receive(), ""); // closed without an answer
    EXPECT_FALSE(HttpTestClient(port).isConnected());
    EXPECT_TRUE(server->start()); // and it starts again
}
