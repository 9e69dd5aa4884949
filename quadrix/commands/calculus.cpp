#include "quadrix/commands/handlers.h"

// The calculus family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void plotFunction(CommandContext&) {
}
void plotDerivative(CommandContext&) {
}
void tangentField(CommandContext&) {
}
void plotScaled(CommandContext&) {
}
void plotMoved(CommandContext&) {
}
void derivative(CommandContext&) {
}
void integral(CommandContext&) {
}
void arcLength(CommandContext&) {
}
void arcLengthMomentX(CommandContext&) {
}
void arcLengthMomentY(CommandContext&) {
}
void zeroOfFunction(CommandContext&) {
}
void tangentAtPoint(CommandContext&) {
}
void tangentFromPoint(CommandContext&) {
}
void intersectLines(CommandContext&) {
}
void intersectCircleLine(CommandContext&) {
}
void intersectCircles(CommandContext&) {
}
void intersectFunctions(CommandContext&) {
}

} // namespace quadrix::commands
