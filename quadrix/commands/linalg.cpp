#include "quadrix/commands/handlers.h"

// The linalg family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void determinant(CommandContext&) {
}
void linearSystem(CommandContext&) {
}
void linearSystem2(CommandContext&) {
}
void linearSystem3(CommandContext&) {
}
void linearSystem4(CommandContext&) {
}
void obliqueProjectionSettings(CommandContext&) {
}
void obliqueProjectionPoint(CommandContext&) {
}
void planeType(CommandContext&) {
}
void planePairType(CommandContext&) {
}

} // namespace quadrix::commands
