#pragma once
// The texts the commands of a running show answer with, and the reading of
// a number typed into an input box.

#include <QString>

#include <optional>

namespace runner {

namespace text {
QString locked();              // "Funktion gesperrt !"
QString stopSlideshow();       // "Zuerst die Slideshow mit [~] anhalten ..."
QString chessLocked();         // "LUMAVIS-Funktion gesperrt !"
QString evaluateFirst();       // "Zuerst <<Bewerten>> ausführen!"
QString emptyShow();           // a show without pages
QString standardFormatFirst(); // "Zuerst Standard-Format setzen ... "
QString transitionsOffFirst(); // "Zuerst die Blenden ausschalten ... "
} // namespace text

// An integer answer of an input box, or nullopt.
std::optional<int> answerInteger(const std::optional<QString>& answer);

} // namespace runner
