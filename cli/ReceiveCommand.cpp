// `vantor receive`: the Wi-Fi song transfer until Ctrl-C. Prints the address to open in a browser on the
// same network with the code the page asks for, then the path of each song that arrives in Documents.
#include "app/storage/transfer/WebImportTask.h"
#include "cli/Command.h"
#include "cli/InterruptWatch.h"
#include "cli/ParseNumber.h"
#include "platform/base/RunLoop.h"
#include "platform/services/AlertPresenter.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
constexpr const char* usage =
    "usage: vantor receive [--port N]\n"
    "  receives songs over the local network until Ctrl-C: open the address it prints in a browser on the\n"
    "  same network, type the code it prints and send a WAV, AIFF, MP3, AAC or M4A file (at most 512 MiB);\n"
    "  each song lands in the Documents folder (under a new name when its name is taken)\n"
    "  --port N  the port to listen on (default 8080; 0 takes any free port)";

int runReceive(const std::vector<std::string>& args)
{
    WebImport::Options options;
    // Each option is "--port N": the loop steps over the pair.
    for (size_t i = 0; i < args.size(); i += 2)
    {
        if (args[i] != "--port") return cli::usageError("receive", cli::refusedWord(args[i]));
        const auto port = i + 1 < args.size() ? cli::parseNumber<unsigned>(args[i + 1]) : std::nullopt;
        if (!port || *port > 65535)
            return cli::usageError("receive", "--port takes a number from 0 to 65535");
        options.port = uint16_t(*port);
    }
    const cli::InterruptWatch watch;
    WebImportTask task(options);
    task.setArrivalHandler(
        [](const std::string& path)
        {
            std::printf("received %s\n", path.c_str());
            std::fflush(stdout);
        });
    Platform::setAlertPresenter([](const Platform::Alert&, const std::function<void(size_t)>&) {});
    const bool running = task.run();
    Platform::setAlertPresenter({});
    if (!running)
    {
        std::fprintf(stderr, "vantor receive: cannot listen on port %u (is it in use?)\n",
                     unsigned(options.port));
        return 1;
    }
    std::printf("serving %s (Ctrl-C ends)\n", task.state().c_str());
    std::fflush(stdout);
    while (!cli::InterruptWatch::interrupted())
    {
        Platform::RunLoop::main().runDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    task.abort();
    return 0;
}

const cli::Registration registration{
    {"receive", "receive songs over the local network into Documents: [--port N]", &runReceive, usage}};
} // namespace
