// What the program sets up with the system before anything else, and its arguments as
// UTF-8 whatever the system's own code page is.
#pragma once

#include <string>
#include <vector>

namespace skv {

// A closed terminal or pipe makes a write fail instead of ending the program; text for a
// console goes out as UTF-8. Gives the arguments after the program's name.
std::vector<std::string> startProcess(int argc, char** argv);

}  // namespace skv
