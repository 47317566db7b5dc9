#include <iostream>
#include <string>
#include <vector>

#include "kelo/base/AtomicFile.h"
#include "zopt/ZoptApp.h"

int main(int argc, char** argv)
{
    // A file-size limit makes a write fail (the old file kept) instead of ending the tool.
    kelo::ignoreFileSizeSignal();
    const std::vector<std::string> args(argv, argv + argc);
    return zopt::runZopt(args, std::cout);
}
