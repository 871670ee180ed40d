// Writes our factory preset library and its favourites into a resource folder.
//   vantor_preset_builder RESOURCE_FOLDER [STAMP]
#include "resources/presets/FactoryLibrary.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: vantor_preset_builder RESOURCE_FOLDER [STAMP]\n", stderr);
        return 2;
    }
    try
    {
        Resources::writeFactoryLibrary(argv[1]);
        if (argc == 3 && !std::ofstream(argv[2]).good()) throw std::runtime_error("cannot write the stamp");
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "vantor_preset_builder: %s\n", e.what());
        return 1;
    }
}
