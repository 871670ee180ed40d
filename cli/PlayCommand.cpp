// vantor play: the song player's output rendered offline.
#include "cli/AudioInput.h"
#include "cli/AudioOutput.h"
#include "cli/Command.h"
#include "cli/ParseNumber.h"
#include "cli/ResolvedPath.h"
#include "platform/services/AppFolders.h"
#include "tools/songplayer/AudioPlayer.h"

#include <cstdio>
#include <optional>

namespace
{
constexpr const char* usage =
    "usage: vantor play SONG [--speed X] [--voice-cancel] [--loop A B] OUT\n"
    "  SONG            an audio file, or the name of a song imported into the Documents folder\n"
    "  --speed         0.5 (half speed) to 2 (double speed) without a change of pitch\n"
    "  --voice-cancel  removes what sits in the middle of the stereo image above the bass\n"
    "  --loop          plays from A to B (seconds) twice";

constexpr float sampleRate = 44100.0f;
// Also the size of the left and right buffers, so no render call may ask for more frames than
// this.
constexpr int blockFrames = 256;

// Callers pass 2 when the request itself is refused and 1 when a file cannot be read or written; a
// refusal by parse ends in 2 as well.
int fail(int code, const std::string& message)
{
    std::fprintf(stderr, "vantor play: %s\n", message.c_str());
    return code;
}

struct PlayOptions
{
    // SONG, then OUT, in the order typed; options may stand before, between or after them. parse
    // hands back options only with exactly two.
    std::vector<std::string> files;
    float speed = 1.0f;
    bool voiceCancel = false;
    std::optional<std::pair<float, float>> loop;
};

// The options; nothing after saying what was refused.
std::optional<PlayOptions> parse(const std::vector<std::string>& args)
{
    PlayOptions options;
    const auto refuse = [](const std::string& message)
    {
        cli::usageError("play", message);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& word = args[i];
        const size_t first = i + 1;
        auto number = [&]() -> std::optional<float> {
            // Moves the loop's own index on, so a value is not looked at again as an option:
            // "--speed -1" reaches the range check, not the refusal of unknown words.
            if (++i >= args.size()) return std::nullopt;
            return cli::parseNumber<float>(args[i]);
        };
        // The values taken after `word`, for the message that refuses them.
        const auto given = [&]
        {
            std::string text;
            // The second bound matters when values are missing, as i is then at or past
            // args.size(): "--loop 10" at the end of the line gives ", got '10'".
            for (size_t v = first; v <= i && v < args.size(); ++v)
                text += (text.empty() ? "" : " ") + args[v];
            return text.empty() ? std::string(", got nothing") : ", got '" + text + "'";
        };
        if (word == "--voice-cancel")
            options.voiceCancel = true;
        else if (word == "--speed")
        {
            const auto speed = number();
            if (!speed || *speed < 0.5f || *speed > 2.0f) return refuse("--speed expects 0.5 to 2" + given());
            options.speed = *speed;
        }
        else if (word == "--loop")
        {
            // Read left to right, so a takes the first word and b the second. b's word is taken
            // even if a's did not parse, which lets the message quote both.
            const auto a = number(), b = number();
            if (!a || !b || *a < 0.0f || *b <= *a)
                return refuse("--loop expects two times in seconds A B, with 0 <= A < B" + given());
            options.loop = {*a, *b};
        }
        else if (word.size() > 1 && word[0] == '-')
            return refuse(cli::refusedWord(word));
        else
            options.files.push_back(word);
    }
    if (options.files.size() > 2) return refuse(cli::refusedWord(options.files[2]));
    if (options.files.size() != 2) return refuse("expects a SONG and an OUT file");
    return options;
}

// The song as given, else, for a plain name that names no file here, the song of that name imported into
// the Documents folder.
std::optional<std::filesystem::path> findSong(const std::string& name, std::string& reason)
{
    auto path = cli::resolvePath(name, reason);
    std::error_code ec;
    if (path && !std::filesystem::exists(*path, ec) && name.find('/') == std::string::npos)
    {
        // If the Documents folder has no such song either, the path resolved first is returned,
        // and the caller's own check of it supplies the reason.
        const auto imported = std::filesystem::path(Platform::currentAppFolders().documents) / name;
        if (std::filesystem::exists(imported, ec)) return cli::resolvePath(imported.string(), reason);
    }
    return path;
}

// The player's speed slider for a speed: half speed at 0, normal at 0.5, double at 1.
float sliderFor(float speed)
{
    // Two straight lines that meet at slider 0.5. Speed 0.8 gives factor 1.25 and (2 - 1.25) / 2 =
    // 0.375; speed 1.25 gives factor 0.8 and 1.5 - 0.8 = 0.7. parse's limits of 0.5 to 2 keep the
    // result within 0 to 1.
    const float factor = 1.0f / speed;
    return factor > 1.0f ? (2.0f - factor) / 2.0f : 1.5f - factor;
}

int runPlay(const std::vector<std::string>& args)
{
    const auto options = parse(args);
    if (!options) return 2;
    const std::string& songName = options->files[0];
    const std::string& outName = options->files[1];
    std::string reason;
    const auto songPath = findSong(songName, reason);
    if (!songPath || !cli::isRegularFile(*songPath, reason)) return fail(1, "cannot read '" + songName + "': " + reason);
    const auto outPath = cli::resolvePath(outName, reason);
    if (!outPath) return fail(1, "cannot write '" + outName + "': " + reason);
    if (cli::isSameFile(*songPath, *outPath)) return fail(2, "the output '" + outName + "' would overwrite the song");

    QN::ZRB::TK::AudioPlayer player;
    player.setSampleRate(sampleRate);
    player.setBlockSize(blockFrames);
    if (!player.setFile(songPath->string())) return fail(1, "cannot read '" + songName + "'");
    // A loop runs inside the song: one that reaches past its end would play silence, or nothing.
    if (options->loop && options->loop->second > player.getDuration())
    {
        char message[160];
        std::snprintf(message, sizeof message, "--loop expects A B within the song's %.3f s, got '%g %g'",
                      double(player.getDuration()), double(options->loop->first), double(options->loop->second));
        return fail(2, message);
    }
    player.setTimeRatio(sliderFor(options->speed));
    player.setNoVoice(options->voiceCancel);
    // Read after the slider is set, and used below as seconds of output per second of song: a 10 s
    // song at factor 2 gets 20 s plus 0.1 s for the buffered tail.
    const float factor = player.stretchFactor();
    // Without a loop the song plays to its end, then the stretcher's last buffered output; a loop plays twice.
    double seconds = player.getDuration() * factor + (factor != 1.0f ? 0.1 : 0.0);
    if (options->loop)
    {
        player.setLoopStart(options->loop->first);
        player.setLoopEnd(options->loop->second);
        // Playing starts at A rather than at the song's beginning, so the rendered time covers
        // just the two passes: a loop from 5 to 8 at factor 1 makes 2 * 3 = 6 s.
        player.setPosition(options->loop->first);
        player.setLoopOn(true);
        seconds = 2.0 * double(options->loop->second - options->loop->first) * factor;
    }
    // Opened only after the song has loaded and the loop has been checked, so those refusals come
    // before this step.
    auto output = cli::AudioOutput::open(*outPath, sampleRate, blockFrames, reason);
    if (!output) return fail(1, "cannot write '" + outName + "': " + reason);

    player.play();
    const auto total = int64_t(seconds * sampleRate);
    std::vector<float> left(blockFrames), right(blockFrames);
    for (int64_t done = 0; done < total; done += blockFrames)
    {
        // The last block may be short: 6 s is 264600 frames, which makes 1033 full blocks and one
        // of 152, with no padding at the end.
        const int n = int(std::min<int64_t>(blockFrames, total - done));
        player.renderStretched({left.data(), right.data()}, n);
        // A failed write only ends the rendering; the result of finish below decides what is
        // reported and returned.
        if (!output->write(left.data(), right.data(), n)) break;
    }
    if (!output->finish(reason)) return fail(1, "cannot write '" + outName + "': " + reason + "; it is unchanged");
    std::printf("played %s at %.2fx%s%s into %s: %.2f s\n", songName.c_str(), double(options->speed),
                options->voiceCancel ? ", voice cancelled" : "", options->loop ? ", looped twice" : "",
                outPath->c_str(), double(total) / sampleRate);
    return 0;
}

const cli::Registration registration{
    {"play", "play a song through the song player (speed, voice cancel, A-B loop) into a file", &runPlay,
     usage}};
} // namespace
