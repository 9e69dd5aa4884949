#include "quadrix/commands/handlers.h"

// The vectors family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void vector(CommandContext&) {
}
void vectorSum(CommandContext&) {
}
void vectorDifference(CommandContext&) {
}
void vectorMultiple(CommandContext&) {
}
void vectorProduct(CommandContext&) {
}
void scalarProduct(CommandContext&) {
}
void vectorLength(CommandContext&) {
}
void vectorAngle(CommandContext&) {
}
void parallelogramArea(CommandContext&) {
}
void tripleProduct(CommandContext&) {
}
void unitVector(CommandContext&) {
}
void normalVectors(CommandContext&) {
}
void distanceFromLineOrPlane(CommandContext&) {
}
void lineOrPlaneByNormal(CommandContext&) {
}
void planesThroughLine(CommandContext&) {
}
void planeThroughPoints(CommandContext&) {
}

} // namespace quadrix::commands
