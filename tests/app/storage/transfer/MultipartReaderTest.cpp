/*
 * Feeds multipart bodies to the reader and compares what its three handlers receive with an
 * expected transcript. The same body is cut at each possible place and also sent byte by byte,
 * because network pieces can end inside a delimiter or a header. Malformed bodies and the parsing
 * of quoted header parameters are checked on their own.
 */
#include "app/storage/transfer/MultipartReader.h"

#include <gtest/gtest.h>

namespace
{
// What a reader handed on, as text: each part's name and file name, its bytes, and where it ended.
struct Transcript
{
    std::string events;
    // The handlers capture this, so a Transcript has to stay where it was built.
    MultipartReader reader{{[this](const MultipartReader::Part& p)
                            {
                                events +=
                                    "[" + p.name + (p.fileName ? "|" + *p.fileName : std::string()) + "]";
                                return true;
                            },
                            [this](const char* data, size_t size)
                            {
                                events.append(data, size);
                                return true;
                            },
                            [this]
                            {
                                events += "<end>";
                                return true;
                            }}};
};

// The second part holds near misses of the delimiter, --XyQ and a --Xy broken by a line end, which
// must come through as data. The text after the closing line must not.
const std::string body = "--XyZ\r\n"
                         "Content-Disposition: form-data; name=\"code\"\r\n\r\n"
                         "123456\r\n"
                         "--XyZ\r\n"
                         "Content-Disposition: form-data; name=\"song\"; filename=\"a \\\"b.wav\"\r\n"
                         "Content-Type: audio/wav\r\n\r\n"
                         "RIFF\r\n--XyQ\r\n--Xy\r\n-\r\n--XyZ--\r\nepilogue";
// The file name ends at the first quote, even one after a backslash. The line break before a
// delimiter belongs to the delimiter, so the data ends in "-".
const std::string expected = "[code]123456<end>[song|a \\]RIFF\r\n--XyQ\r\n--Xy\r\n-<end>";
} // namespace

TEST(MultipartReader, ReadsTheSamePartsHoweverTheBodyIsCut)
{
    // The first and last cuts feed an empty piece, which must be accepted and change nothing.
    for (size_t cut = 0; cut <= body.size(); ++cut)
    {
        Transcript t;
        ASSERT_TRUE(t.reader.feed(body.data(), cut));
        ASSERT_TRUE(t.reader.feed(body.data() + cut, body.size() - cut));
        EXPECT_EQ(t.events, expected) << "cut at " << cut;
        EXPECT_TRUE(t.reader.finished());
        // The count of head lines must not depend on the cut either.
        EXPECT_EQ(t.reader.headLineCount(), 4u);
    }
    Transcript bytewise;
    for (const char c : body)
        ASSERT_TRUE(bytewise.reader.feed(&c, 1));
    EXPECT_EQ(bytewise.events, expected);
}

TEST(MultipartReader, RefusesBodiesThatAreNoForm)
{
    // The third body starts well but has a part without a name and a delimiter followed by neither
    // a line break nor two dashes.
    for (const std::string& bad : {std::string("hello world\r\n"), std::string("-") + std::string(100, 'x'),
                                   std::string("--B\r\nContent-Disposition: form-data\r\n\r\nx\r\n--B!!")})
    {
        Transcript t;
        EXPECT_FALSE(t.reader.feed(bad.data(), bad.size())) << bad;
        EXPECT_FALSE(t.reader.finished());
    }
}

TEST(MultipartReader, QuotedParameterTakesTheLastOfItsKey)
{
    const std::string line = "Content-Disposition: form-data; name=\"song\"; filename=\"x.wav\"";
    // The key must match as a whole: the "name=" inside "filename=" must not win here.
    EXPECT_EQ(quotedParameter(line, "name"), "song");
    EXPECT_EQ(quotedParameter(line, "filename"), "x.wav");
    // An empty quoted value is present but empty, while a missing or unquoted one gives no value.
    EXPECT_EQ(quotedParameter("Content-Disposition: form-data; filename=\"\"", "filename"), "");
    EXPECT_FALSE(quotedParameter("Content-Disposition: form-data; name=\"song\"", "filename"));
    EXPECT_FALSE(quotedParameter("Content-Disposition: form-data; filename=x.wav", "filename"));
}
