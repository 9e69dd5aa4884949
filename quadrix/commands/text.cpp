#include "quadrix/commands/handlers.h"

// The text family is built later; until then its commands are known
// names that do nothing.

namespace quadrix::commands {

void textFontName(CommandContext&) {
}
void textBold(CommandContext&) {
}
void textSize(CommandContext&) {
}
void textBackground(CommandContext&) {
}
void textAt(CommandContext&) {
}
void textWithPlaceholders(CommandContext&) {
}
void textLine(CommandContext&) {
}
void textLineWithPlaceholders(CommandContext&) {
}
void lineLabel(CommandContext&) {
}
void angleLabel(CommandContext&) {
}

} // namespace quadrix::commands
