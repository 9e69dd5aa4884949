#include "quadrix/commands/handlers.h"

// The complex family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void complexAdd(CommandContext&) {
}
void complexSubtract(CommandContext&) {
}
void complexMultiply(CommandContext&) {
}
void complexDivide(CommandContext&) {
}
void complexPower(CommandContext&) {
}
void complexRoot(CommandContext&) {
}
void complexPolar(CommandContext&) {
}
void complexFromPolar(CommandContext&) {
}
void complexTerm(CommandContext&) {
}

} // namespace quadrix::commands
