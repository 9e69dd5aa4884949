#include "quadrix/commands/handlers.h"

// The drawing family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void coordinateSystem(CommandContext&) {
}
void coordinateGrid(CommandContext&) {
}
void clearGraphic(CommandContext&) {
}
void penStyle(CommandContext&) {
}
void penColour(CommandContext&) {
}
void floodFill(CommandContext&) {
}
void drawPointMark(CommandContext&) {
}
void saveScreenCopy(CommandContext&) {
}
void restoreScreenCopy(CommandContext&) {
}
void loadPicture(CommandContext&) {
}
void drawArrow(CommandContext&) {
}
void symbolFontHint(CommandContext&) {
}

} // namespace quadrix::commands
