// The command-line front of the rig.
#include "cli/Front.h"

int main(int argc, char** argv)
{
    return cli::runFront(std::vector<std::string>(argv + 1, argv + argc));
}
