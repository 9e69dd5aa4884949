/*
 * Builds the three help texts of a show as single strings ready for a message box. Each public
 * function lists its lines and a width, and framed() pads the lines, puts the title line above and
 * below and joins them. The texts only describe the keys, so a changed line here changes no key's
 * behaviour.
 */
#include "runner/helptexts.h"

#include <QStringList>

namespace runner {
namespace {

// Lines are joined by carriage returns; a blank line is a single blank.
QString framed(const QStringList& lines, int width) {
    // The title line is added as it stands, without padding to `width`.
    const QString frame = QStringLiteral(" ===== LUMAVIS =====");
    QStringList out{frame};
    // An empty QString in a list is the sign for a blank line. Other lines are filled with blanks
    // on the right: " [G]   Sprung zu einem Bild" has 27 characters and gets 11 more at width 38.
    // A line longer than the width is kept whole.
    for (const QString& line : lines)
        out << (line.isEmpty() ? QStringLiteral(" ") : line.leftJustified(width));
    out << frame;
    // The returns stand between the lines and none follows the last: the six entries of
    // autoSlideshowText() and two title lines make eight lines with seven returns.
    return out.join(QLatin1Char('\r'));
}

} // namespace

// The empty entries part the letter keys, the function keys and the closing hint. [V] and [W]
// appear in both key groups with different wording, so a change to one of these keys concerns two
// lines.
QString pictureShowHelpText() {
    return framed({QStringLiteral(" [G]   Sprung zu einem Bild"),
                   QStringLiteral(" [>]   Bild vorwärts"),
                   QStringLiteral(" [<]   Bild rückwärts"),
                   QStringLiteral(" [T]   Optionaler Text ein/aus"),
                   QStringLiteral(" [R]   Rotation nach rechts"),
                   QStringLiteral(" [L]   Rotation nach links"),
                   QStringLiteral(" [D]   Bild/Text drucken"),
                   QStringLiteral(" [~]  Slideshow ein/aus"),
                   QStringLiteral(" [?]   Hilfstext einblenden"),
                   QStringLiteral(" [M]  Interner Media-Player ein/aus"),
                   QStringLiteral(" [V]   Voice-Recorder ein/aus"),
                   QStringLiteral(" [W]  Originale Bildseite wiederholen"),
                   QStringLiteral(" [E]   Show beenden"),
                   QString(),
                   QStringLiteral(" [F1]  Bildformat einstellen"),
                   QStringLiteral(" [F2]  Bildeigenschaften"),
                   QStringLiteral(" [Shift F2] Blendenauswahl"),
                   QStringLiteral(" [F3]  Slideshow ein/aus"),
                   QStringLiteral(" [Shift F3] Bilddarbietungszeit"),
                   QStringLiteral(" [F4]  Untertitel ein/aus"),
                   QStringLiteral(" [Shift F4] Navigator ein/aus"),
                   QStringLiteral(" (Navigator mit Maus verschiebbar)"),
                   QStringLiteral(" [F5]  Hintergrundsound ein/aus"),
                   QStringLiteral(" [F6]  Lautstärke regulieren"),
                   QStringLiteral(" [F7]  Interner Media-Player ein/aus"),
                   QStringLiteral(" [F8]  Externer Player ein/aus"),
                   QStringLiteral(" [Alt] Videogröße ändern"),
                   QStringLiteral(" [V]   Videorahmen ändern"),
                   QStringLiteral(" [#]  Helligkeit/Kontrast ändern"),
                   QStringLiteral(" [Z]   Bild vergrößern (Zoom)"),
                   QStringLiteral(" [W]  Originale Bildseite wiederholen"),
                   QStringLiteral("        (und Zoom aufheben)"),
                   QString(),
                   QStringLiteral(" Hinweis: Während Slideshows wird bei"),
                   QStringLiteral(" externen Videos mit [>] fortgesetzt!")},
                  38);
}

// The line starting with "oder" continues the [T] entry above it, so the two have to stay
// together. The empty entries at both ends set the text off from the title lines.
QString questionShowHelpText() {
    return framed({QString(),
                   QStringLiteral(" [G]   Sprung zu einer Seite"),
                   QStringLiteral(" [>]   Seite vorwärts"),
                   QStringLiteral(" [<]   Seite rückwärts"),
                   QStringLiteral(" [T]   Optionaler Text ein/aus"),
                   QStringLiteral("         oder optionale Grafik ein/aus"),
                   QStringLiteral(" [D]   Grafik/Text drucken"),
                   QStringLiteral(" [~]   Slideshow ein/aus"),
                   QStringLiteral(" [?]    Hilfstext einblenden"),
                   QStringLiteral(" [M]   Interner Media-Player ein/aus"),
                   QStringLiteral(" [V]   Voice-Recorder ein/aus"),
                   QStringLiteral(" [W]  Seite wiederholen"),
                   QStringLiteral(" [Z]   Grafik zoomen"),
                   QStringLiteral(" [E]   Show beenden"),
                   QString(),
                   QStringLiteral(" [F10]  Grafik-Schrift normalisieren"),
                   QStringLiteral(" [Strg F10] Grafik-Schrift größer"),
                   QStringLiteral(" [Strg F11] Text-Schriftgröße ändern"),
                   QString(),
                   QStringLiteral(" [F6]   Lautstärke ändern"),
                   QString()},
                  38);
}

// Uses width 39 instead of 38, and its indentation is part of the strings, so the padding on the
// right counts those leading blanks too.
QString autoSlideshowText() {
    return framed({QString(), QStringLiteral("       Slideshow automatisch gestartet"),
                   QStringLiteral("       [ > ]  Eine Bildseite weiter"),
                   QStringLiteral("       [ T ]  Optionaler Text ein/aus"),
                   QStringLiteral("       [ ~ ]  Slideshow unterbrechen"), QString()},
                  39);
}

} // namespace runner
