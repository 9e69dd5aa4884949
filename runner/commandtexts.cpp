/*
 * Supplies the fixed replies of the show commands as functions that build their text at each call,
 * and reads whole numbers from input boxes.
 */
#include "runner/commandtexts.h"

namespace runner {

namespace text {
QString locked() {
    return QStringLiteral("Funktion gesperrt !");
}
QString stopSlideshow() {
    return QStringLiteral("Zuerst die Slideshow mit [~] anhalten ...");
}
QString chessLocked() {
    return QStringLiteral("LUMAVIS-Funktion gesperrt !");
}
QString evaluateFirst() {
    return QStringLiteral("Zuerst <<Bewerten>> ausführen!");
}
QString emptyShow() {
    return QStringLiteral("Die SHOW enthält keine Seiten!");
}
} // namespace text

namespace text {
QString standardFormatFirst() {
    return QStringLiteral("Zuerst Standard-Format setzen ... ");
}
QString transitionsOffFirst() {
    return QStringLiteral("Zuerst die Blenden ausschalten ... ");
}
} // namespace text

// An integer answer of an input box, or nullopt.
std::optional<int> answerInteger(const std::optional<QString>& answer) {
    // No answer and an answer that is no integer both give nullopt, so a caller cannot tell them
    // apart: " 42 " gives 42, "4.5" gives nullopt.
    if (!answer) return std::nullopt;
    bool ok = false;
    const int v = answer->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace runner
