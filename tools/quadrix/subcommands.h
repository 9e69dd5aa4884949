#pragma once
// One function per subcommand of `quadrix`. Each gets the arguments after the
// subcommand's name and returns the exit code (2 for a usage error).

#include <span>
#include <string_view>

namespace quadrixtool {

using Arguments = std::span<const std::string_view>;

int evalCommand(Arguments args);
int runCommand(Arguments args);   // runcommand.cpp
int stepCommand(Arguments args);  // stepcommand.cpp
int calcCommand(Arguments args);  // calccommand.cpp
int checkCommand(Arguments args); // checkcommand.cpp

} // namespace quadrixtool
