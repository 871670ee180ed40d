/*
 * Checks the rules that decide under which name an uploaded file is stored and whether it is taken
 * as audio. A client's name is reduced to a plain file name, its extension is compared with a
 * fixed set, and a number is added if the name is taken. The signature check looks at the first
 * bytes instead, independent of the name.
 */
#include "app/storage/transfer/UploadFileName.h"
#include "app/storage/transfer/AudioSignature.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/TestFolder.h"

#include <filesystem>

TEST(UploadFileName, ClientNamesReduceToAPlainVisibleName)
{
    const struct
    {
        std::string client;
        // An empty result means that nothing usable is left. Both kinds of slash separate folders,
        // and leading dots and spaces go, so no stored name is hidden.
        std::string plain;
    } cases[] = {
        {"song.mp3", "song.mp3"},
        {"C:\\Users\\me\\Music\\song.mp3", "song.mp3"},
        {"../../../etc/cron.d/job.wav", "job.wav"},
        {"a/b\\..\\c.aif", "c.aif"},
        {".hidden.wav", "hidden.wav"},
        {". . .profile.m4a", "profile.m4a"},
        {"tab\tand\nnewline.wav", "tabandnewline.wav"},
        {"  spaced .wav  ", "spaced .wav"},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"folder/", ""},
        {"..\\..\\", ""},
        {std::string(252, 'x') + ".wav", ""},
        {std::string(251, 'x') + ".wav", std::string(251, 'x') + ".wav"},
    };
    // The two long names mark the limit: 251 + 4 = 255 characters pass, 252 + 4 = 256 give an
    // empty name.
    for (const auto& c : cases)
        EXPECT_EQ(plainFileName(c.client), c.plain) << c.client;
}

TEST(UploadFileName, OnlyTheAudioExtensionsAreTaken)
{
    // Only the last extension counts, so x.tar.mp3 passes while a.mp3.exe below does not.
    for (const char* name : {"a.wav", "a.aif", "a.mp3", "a.aac", "a.m4a", "x.tar.mp3"})
        EXPECT_TRUE(hasAudioExtension(name)) << name;
    // The comparison is exact: capitals, the longer .aiff and a space after the dot all fail.
    for (const char* name : {"a.WAV", "a.mp3.exe", "wav", "a.", "a.html", "a.aiff", "a. mp3"})
        EXPECT_FALSE(hasAudioExtension(name)) << name;
}

using FreeUploadPath = TestFolder;

TEST_F(FreeUploadPath, ATakenNameGetsTheNextNumber)
{
    EXPECT_EQ(freePathFor(path(""), "take.wav"), (root / "take.wav").string());
    ASSERT_TRUE(writeStringToFile("old", path("take.wav")));
    EXPECT_EQ(freePathFor(path(""), "take.wav"), (root / "take (2).wav").string());
    ASSERT_TRUE(writeStringToFile("old", path("take (2).wav")));
    // An ordinary existence test follows the link and finds nothing, so the check has to look at
    // the link itself.
    std::filesystem::create_symlink("nowhere", root / "take (3).wav"); // a dangling link takes a name too
    EXPECT_EQ(freePathFor(path(""), "take.wav"), (root / "take (4).wav").string());
}

TEST(AudioSignature, FilesThatStartLikeAudio)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, where a plain literal would end at the first one. Some
    // literals are split because a hex escape would otherwise swallow a following letter such as A
    // or f.
    for (const std::string& head : {"RIFF\x10\0\0\0WAVEfmt "s, "RF64\xff\xff\xff\xffWAVEds64"s,
                                    "FORM\0\0\0\x10"
                                    "AIFFCOMM"s,
                                    "FORM\0\0\0\x10"
                                    "AIFCFVER"s,
                                    "ID3\x04\0\0\0\0\0\x10TIT2"s, "\xff\xfb\x90\x64\0\0\0\0\0\0\0\0"s,
                                    "\xff\xf1\x50\x80\x02\x1f\xfc\0\0\0\0\0"s,
                                    "\0\0\0\x20"
                                    "ftypM4A \0\0\0\0"s})
        EXPECT_TRUE(looksLikeAudio(head)) << head;
    // A RIFF head alone is not enough: AVI is refused, and so is a head of 11 bytes that stops one
    // letter short of WAVE.
    for (const std::string& head :
         {"<html><body>"s, "RIFF\x10\0\0\0AVI LIST"s, "MZ\x90\0\x03\0\0\0\x04\0\0\0"s, "RIFF\0\0\0\0WAV"s,
          "#!/bin/sh\nrm -rf"s})
        EXPECT_FALSE(looksLikeAudio(head)) << head;
}
