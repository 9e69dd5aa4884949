#include "quadrix/commands/handlers.h"

// The conics family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void circle(CommandContext&) {
}
void circumcircle(CommandContext&) {
}
void incircle(CommandContext&) {
}
void circleSector(CommandContext&) {
}
void circleArc(CommandContext&) {
}
void ellipseArc(CommandContext&) {
}
void arcAboutCentre(CommandContext&) {
}
void regularPolygon(CommandContext&) {
}
void ellipse(CommandContext&) {
}
void hyperbola(CommandContext&) {
}
void parabola(CommandContext&) {
}
void ellipseThroughPoints(CommandContext&) {
}
void hyperbolaThroughPoints(CommandContext&) {
}
void parabolaThroughPoint(CommandContext&) {
}

} // namespace quadrix::commands
