#pragma once
// The table of the 139 commands: a three-letter name and its routine.

#include "quadrix/commands/commandcontext.h"

#include <vector>

namespace quadrix::commands {

struct CommandEntry {
    const char* name;
    void (*handler)(CommandContext&);
};

const std::vector<CommandEntry>& commandTable();

} // namespace quadrix::commands
