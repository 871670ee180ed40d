#include "menu/router/ServerInteractions.h"
#include "menu/router/SecureAddress.h"

#include "platform/services/UserDefaults.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

namespace
{
using namespace ServerInteractions;

RequestValues sampleValues()
{
    RequestValues values;
    values.baseUrl = "https://router.example";
    values.salt = defaultSalt;
    values.bundleIdentifier = "org.vantor.full";
    values.version = "5.2.0";
    values.deviceId = "_1234-AB";
    values.language = "en-US";
    values.platform = "x86_64";
    values.systemVersion = "iOS 12.4";
    return values;
}

// Digests and payloads worked out apart from the program, with the default salt.
struct Signed
{
    const char* query;
    const char* digest;
    const char* payload;
};

TEST(ServerInteractions, SignsTheQueryFromItsRequestWordOnWithTheSalt)
{
    const Signed cases[] = {
        // 3k + 2 bytes: the single "=" of the padding goes.
        {"R=abc", "5a37df904b4821b9227fdd18ddaedfa2", "Uj1hYmM"},
        // 3k bytes: no padding.
        {"R=abcd", "dfbc4c4fca925c8af6dcf480ae06d5cf", "Uj1hYmNk"},
        // 3k + 1 bytes: of "==" one "=" stays.
        {"R=abcde", "003a840abe6cd3b99834e6f65ee0d542", "Uj1hYmNkZQ="},
    };
    for (const Signed& c : cases)
    {
        // Only the part from "R=" on counts; what stands before it is not sent.
        const std::string url =
            encodedURL(std::string("https://elsewhere/any/path.php?") + c.query, sampleValues());
        EXPECT_EQ(url, std::string("https://router.example/ai/qnr.php?A=") + c.digest + "&B=" + c.payload)
            << c.query;
    }
}

TEST(ServerInteractions, TheSaltChangesTheDigestButNotThePayload)
{
    RequestValues other = sampleValues();
    other.salt = "another salt";
    const std::string a = encodedURL("R=abc", sampleValues());
    const std::string b = encodedURL("R=abc", other);
    EXPECT_NE(a.substr(0, a.find("&B=")), b.substr(0, b.find("&B=")));
    EXPECT_EQ(a.substr(a.find("&B=")), b.substr(b.find("&B=")));
    EXPECT_EQ(calculateMD5("R=abc" + std::string(defaultSalt)), "5a37df904b4821b9227fdd18ddaedfa2");
}

TEST(ServerInteractions, TheDefaultSaltHas103CharactersThreeBeyondAscii)
{
    const std::string salt = defaultSalt;
    EXPECT_EQ(salt.size(), 106u);
    int characters = 0;
    for (unsigned char c : salt)
        characters += (c & 0xC0) != 0x80;
    EXPECT_EQ(characters, 103);
}

TEST(ServerInteractions, RequestsCarryTheirValuesInOrderEscapedWhereTheyMustBe)
{
    const RequestValues v = sampleValues();
    const struct
    {
        std::string url, digest, payload;
    } cases[] = {
        // S, H and O escaped; the dots of A and V and the "_" and "-" of D stand as they are.
        {openUserManualURL(v), "07b85ec436c743a9669c090f770e4f09",
         "Uj1VU0VSTUFOJkE9b3JnLnZhbnRvci5mdWxsJlY9NS4yLjAmRD1fMTIzNC1BQiZTPWVuJTJEVVMmSD14ODYlNUY2NCZPPWlPUyU"
         "yMDEyJTJFNA="},
        // R=IAPMENU&A=org.vantor.full&V=5.2.0&D=_1234-AB&U=
        {getGlobalMenuUpdateURL(v), "99a3469352fe66943d0d8f31428439b9",
         "Uj1JQVBNRU5VJkE9b3JnLnZhbnRvci5mdWxsJlY9NS4yLjAmRD1fMTIzNC1BQiZVPQ="},
        // R=SONGLIST&A=org.vantor.full&V=5.2.0&D=_1234-AB
        {songsListURL(v), "ec36a43c82b33b6ff91232ba9f105c46",
         "Uj1TT05HTElTVCZBPW9yZy52YW50b3IuZnVsbCZWPTUuMi4wJkQ9XzEyMzQtQUI"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.url, "https://router.example/ai/qnr.php?A=" + c.digest + "&B=" + c.payload);
    EXPECT_EQ(gcpUpdateURLString(v), encodedURL("R=TMPLDWL&A=org.vantor.full&V=5.2.0&D=_1234-AB", v));
    // The target word is inserted without escaping.
    EXPECT_EQ(externalWebURL("store page", v),
              encodedURL("R=GOLINK&A=org.vantor.full&V=5.2.0&D=_1234-AB&TARGET=store page", v));
}

TEST(ServerInteractions, WithoutARouterAddressNothingIsRequested)
{
    RequestValues v = sampleValues();
    v.baseUrl.clear();
    EXPECT_EQ(encodedURL("R=abc", v), "");
    EXPECT_EQ(routerURL("R=abc", v), "");
    EXPECT_EQ(openUserManualURL(v), "");
    EXPECT_EQ(songsListURL(v), "");
}

TEST(ServerInteractions, TheRouterAddressAndSaltAreSettings)
{
    const juce::TemporaryFile file("vantor-router-settings.xml");
    Platform::UserDefaults defaults(file.getFile().getFullPathName().toStdString());
    EXPECT_EQ(currentValues(defaults).baseUrl, "");
    EXPECT_EQ(currentValues(defaults).salt, defaultSalt);
    defaults.set(baseUrlKey, std::string("http://127.0.0.1:8080/"));
    defaults.set(saltKey, std::string("the router's own"));
    EXPECT_EQ(currentValues(defaults).baseUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(currentValues(defaults).salt, "the router's own");
}

TEST(ServerInteractions, LocalesBecomeLanguageTags)
{
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en-US"},
        {"de_CH@euro", "de-CH"},
        {"fr", "fr"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"C.UTF-8", "en"},
    };
    for (const auto& [locale, tag] : cases)
        EXPECT_EQ(languageTagOfLocale(locale), tag) << locale;
}

TEST(SecureAddress, EveryPlainSchemeBecomesSecure)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://a.example/x.jpg", "https://a.example/x.jpg"},
        {"https://a.example/x", "https://a.example/x"},
        {"http://a.example/?next=http://b.example", "https://a.example/?next=https://b.example"},
        {"", ""},
    };
    for (const auto& [address, secure] : cases)
        EXPECT_EQ(secureAddress(address), secure) << address;
}

} // namespace
