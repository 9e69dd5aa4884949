#include "quadrix/commands/handlers.h"

// The geometry family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void distance(CommandContext&) {
}
void angleAtVertex(CommandContext&) {
}
void triangleArea(CommandContext&) {
}
void slopeAngle(CommandContext&) {
}
void slopeAngleOfSlope(CommandContext&) {
}
void pointAtDistance(CommandContext&) {
}
void midpoint(CommandContext&) {
}
void centroid(CommandContext&) {
}
void rectangle(CommandContext&) {
}
void lineThroughPoints(CommandContext&) {
}
void perpendicularFoot(CommandContext&) {
}
void lineAtAngle(CommandContext&) {
}
void perpendicularBisector(CommandContext&) {
}
void angleBisector(CommandContext&) {
}
void polyline(CommandContext&) {
}
void translatePoint(CommandContext&) {
}
void rotatePoint(CommandContext&) {
}
void reflectPoint(CommandContext&) {
}
void stretchPoint(CommandContext&) {
}
void scaleFigure(CommandContext&) {
}
void rotateFigure(CommandContext&) {
}
void reflectFigure(CommandContext&) {
}
void stretchFigure(CommandContext&) {
}
void renamePoint(CommandContext&) {
}
void pointCoordinates(CommandContext&) {
}

} // namespace quadrix::commands
