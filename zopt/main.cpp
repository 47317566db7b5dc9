#include <iostream>
#include <string>
#include <vector>

#include "zopt/ZoptApp.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv, argv + argc);
    return zopt::runZopt(args, std::cout);
}
