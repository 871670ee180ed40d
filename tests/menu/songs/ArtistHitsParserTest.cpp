#include "menu/songs/ArtistHitsParser.h"

#include <gtest/gtest.h>

namespace
{
std::vector<uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string song(const std::string& title, const std::string& album = "Night Drive")
{
    return "<song><artistName>Mira Vale</artistName><collectionCensoredName>" + album +
           "</collectionCensoredName><trackCensoredName>" + title + "</trackCensoredName></song>";
}

struct Outcome
{
    bool parsed = false;
    std::vector<ArtistHitsItemModel> hits;
    std::vector<ArtistHitsParser::Error> errors;
};

Outcome parse(const std::string& document, std::vector<ArtistHitsItemModel> list = {})
{
    Outcome outcome;
    outcome.hits = std::move(list);
    ArtistHitsParser parser(bytes(document), outcome.hits);
    parser.onFailure = [&](const ArtistHitsParser::Error& error) { outcome.errors.push_back(error); };
    outcome.parsed = parser.parseData();
    return outcome;
}

TEST(ArtistHitsParser, ReadsEveryFieldOfEachSongAsItsText)
{
    const Outcome o = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<results><resultCount>2</resultCount>
<song><artistName>Mira Vale</artistName><collectionCensoredName>Night &amp; Day</collectionCensoredName>
<trackCensoredName> Slow <![CDATA[Burn]]> </trackCensoredName><affiliateLink>http://store.example/a</affiliateLink>
<previewUrl>http://media.example/a.m4a</previewUrl><artworkUrl30>http://art.example/30.jpg</artworkUrl30>
<artworkUrl60>http://art.example/60.jpg</artworkUrl60><artworkUrl100>http://art.example/100.jpg</artworkUrl100>
<genre>ignored</genre></song>
<song><artistName>Mira Vale</artistName><trackCensoredName>B-side</trackCensoredName></song>
</results>)");
    ASSERT_TRUE(o.parsed);
    EXPECT_TRUE(o.errors.empty());
    ASSERT_EQ(o.hits.size(), 2u);
    const ArtistHitsItemModel& a = o.hits[0];
    EXPECT_EQ(a.songArtistName, "Mira Vale");
    EXPECT_EQ(a.songAlbumName, "Night & Day");
    // Pieces of text are joined; blanks around the value are part of it.
    EXPECT_EQ(a.songTrackName, " Slow Burn ");
    // Addresses stay as the list gives them; the screens make them secure.
    EXPECT_EQ(a.songAffiliateLink, "http://store.example/a");
    EXPECT_EQ(a.songPreviewLink, "http://media.example/a.m4a");
    EXPECT_EQ(a.songArtworkLink30, "http://art.example/30.jpg");
    EXPECT_EQ(a.songArtworkLink60, "http://art.example/60.jpg");
    EXPECT_EQ(a.songArtworkLink100, "http://art.example/100.jpg");
    // Missing fields have no value.
    const ArtistHitsItemModel& b = o.hits[1];
    EXPECT_EQ(b.songTrackName, "B-side");
    EXPECT_FALSE(b.songAlbumName.has_value());
    EXPECT_FALSE(b.songPreviewLink.has_value());
}

TEST(ArtistHitsParser, TheAnnouncedCountLimitsTheSongsAndBadDocumentsFail)
{
    const std::string three = song("One") + song("Two") + song("Three");
    const struct
    {
        const char* what;
        std::string document;
        bool parsed;
        size_t hits;
        const char* errorDomain; // nullptr: no failure heard
    } cases[] = {
        {"no count", "<r>" + three + "</r>", true, 3, nullptr},
        {"count 0", "<r><resultCount>0</resultCount>" + three + "</r>", true, 3, nullptr},
        {"count after the songs", "<r>" + three + "<resultCount>1</resultCount></r>", true, 3, nullptr},
        {"count met", "<r><resultCount> 2</resultCount>" + song("One") + song("Two") + "</r>", true, 2,
         nullptr},
        {"one song too many", "<r><resultCount>2</resultCount>" + three + "</r>", false, 2,
         ArtistHitsParser::counterOutOfRangeDomain},
        {"count without digits", "<r><resultCount>many</resultCount>" + three + "</r>", true, 3, nullptr},
        {"unclosed element", "<r>" + song("One") + "<song><artistName>X</song></r>", false, 1,
         ArtistHitsParser::xmlDomain},
        {"not XML", "Service unavailable", false, 0, ArtistHitsParser::xmlDomain},
        {"empty", "", false, 0, ArtistHitsParser::xmlDomain},
        {"field outside a song", "<r><artistName>Lost</artistName>" + song("One") + "</r>", true, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        const Outcome o = parse(c.document);
        EXPECT_EQ(o.parsed, c.parsed) << c.what;
        EXPECT_EQ(o.hits.size(), c.hits) << c.what;
        if (c.errorDomain == nullptr)
            EXPECT_TRUE(o.errors.empty()) << c.what;
        else
        {
            ASSERT_EQ(o.errors.size(), 1u) << c.what;
            EXPECT_EQ(o.errors[0].domain, c.errorDomain) << c.what;
        }
    }
    EXPECT_EQ(parse("<r><artistName>Lost</artistName>" + song("One") + "</r>").hits[0].songArtistName,
              "Mira Vale");
}

TEST(ArtistHitsParser, AppendsToTheCallersListAndDeclaredEncodingsAreRead)
{
    const Outcome o = parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>" +
                                std::string("<song><artistName>Bj\xF6rn</artistName></song></r>"),
                            {ArtistHitsItemModel{}});
    ASSERT_TRUE(o.parsed);
    ASSERT_EQ(o.hits.size(), 2u);
    EXPECT_EQ(o.hits[1].songArtistName, "Bj\xC3\xB6rn");
}

} // namespace
