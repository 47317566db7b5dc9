#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zopt {

// Runs the tool as the command line args (args[0] is the program name) asks and
// writes every console message to out. Returns the exit status: 0 when the run
// ends normally, 1 after an error message.
int runZopt(const std::vector<std::string>& args, std::ostream& out);

}  // namespace zopt
