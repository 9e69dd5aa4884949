/*
 * Supplies the panel's German wording, its built-in start script and the titles of the demo
 * scripts. Apart from the constant title table nothing is kept between calls. Texts of several
 * lines for a dialog box come joined by carriage returns, while the start script stays a list,
 * because the panel puts it into its document by lines. The demo prompt takes its rows from the
 * same title function and the same count against which the panel checks the answer, so the numbers
 * offered and the numbers accepted agree.
 */
#include "runner/quadrixpanel/paneltexts.h"

#include <algorithm>
#include <array>

namespace runner::quadrixpanel {

QString clearQuestionText() {
    return QStringLiteral(" Mathematik-Editor wirklich löschen ?        ");
}
QString restoreSwitchText() {
    return QStringLiteral("Schalter [<W>] anklicken!");
}
QString wrongDemoNumberText() {
    return QStringLiteral("Falsche Skript-Nummer !");
}
QString dataErrorText() {
    return QStringLiteral("Daten-Fehler");
}
QString problemCaption() {
    return QStringLiteral("Problem");
}
// The carriage return inside the literal breaks the hint into two lines of one message.
QString firstLoadHintText() {
    return QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner \r und dann auf gewünschte Datei "
                          "(html,txt,rtf). ");
}
QString fileNameQuestionText() {
    return QStringLiteral("Gewünschten Dateinamen eingeben");
}
// Qt separates the filters by ";;" and takes the patterns from the parentheses, so a new file type
// needs both marks.
QString fileFilter() {
    return QStringLiteral("ANSI-Textdateien (*.txt);;RTF-Textdateien (*.rtf);;HTML-Textdateien (*.html);;"
                          "CSS-Textdateien (*.css);;JS-Textdateien (*.js);;Alle Dateien (*.*)");
}

// This wording is not derived from the key table in quadrixpanel.cpp: when a key gets another
// action there, its line here has to be changed by hand.
QString keyHelpText() {
    const QString frame = QStringLiteral("===== QUADRIX =====");
    const QStringList lines = {
        frame,
        QString(),
        QStringLiteral("[F1]  => Mathematik-Befehl ausführen"),
        QStringLiteral("(Step-Modus)"),
        QStringLiteral("(vorher [F2])"),
        QString(),
        QStringLiteral("[F2]   Skript und Grafik löschen"),
        QStringLiteral("[F3]   Mathematik-Skript komprimieren"),
        QStringLiteral("[F4]   Grafik ein-/ausblenden"),
        QString(),
        QStringLiteral("[F5]   Hilfetext ein-/ausblenden"),
        QStringLiteral("[F6]   Hilfetext drucken"),
        QString(),
        QStringLiteral("[F7]   Mathematik-Skript speichern"),
        QStringLiteral("[F8]   Mathematik-Skript laden"),
        QString(),
        QStringLiteral("[F9]   Demo-Skript auswählen"),
        QString(),
        QStringLiteral("[F10] => Skript alternativ ausführen"),
        QStringLiteral("(Skript-Modus)"),
        QStringLiteral("(nachher [W])"),
        QString(),
        QStringLiteral("[F11] => Skript direkt ausführen"),
        QStringLiteral("(Skript-Modus)"),
        QString(),
        QStringLiteral("[Shift F11]  Startseite anzeigen !"),
        QString(),
        QStringLiteral("Hinweis: Ein rechter Mausklick in"),
        QStringLiteral("die Grafik zeigt die Koordinaten des"),
        QStringLiteral("Bildpunktes an."),
        QString(),
        frame,
    };
    return lines.join(QLatin1Char('\r'));
}

// The blank first and last lines belong to the list. "goto(start)" refers to the line "_start", so
// renaming one means renaming the other.
QStringList startScriptLines() {
    return {
        QString(),
        QStringLiteral("//  QUADRIX, Mathematik-Editor, Hilfe mit [?]  //"),
        QStringLiteral("//  Hinweis: Wird bei wiederholten Funktionseingaben //"),
        QStringLiteral("//  die Taste \"W\" gedrückt, dann wird automatisch //"),
        QStringLiteral("//  der zuletzt eingegebene Funktionsterm angezeigt. //"),
        QString(),
        QStringLiteral("begin"),
        QStringLiteral("_start"),
        QStringLiteral("clr(0)"),
        QStringLiteral("compress"),
        QStringLiteral("A(-2,-2)"),
        QStringLiteral("B(8,3)"),
        QStringLiteral("C(2,8)"),
        QStringLiteral("kor(10,2)"),
        QStringLiteral("txv(2,Inkreis von Dreiecken ABC)"),
        QStringLiteral("input2(A)"),
        QStringLiteral("input2(B)"),
        QStringLiteral("input2(C)"),
        QStringLiteral("lin(A,B,C,A)"),
        QStringLiteral("pause(Weiter)"),
        QStringLiteral("kri(A,B,C)"),
        QStringLiteral("lot(I,A,B)"),
        QStringLiteral("pen(3,2)"),
        QStringLiteral("lin(I,S)"),
        QStringLiteral("txv(25,Inkreis [I], r = <r>)"),
        QStringLiteral("pause(Wiederholen oder Beenden mit \"Esc\")"),
        QStringLiteral("goto(start)"),
        QStringLiteral("end."),
        QString(),
    };
}

// The array is sized by kDemoScriptCount: one title too many does not compile, but one too few
// leaves a null pointer at the end, which would show as an empty title.
QString demoScriptTitle(int n) {
    static const std::array<const char*, kDemoScriptCount> titles = {
        "Die vier Grundrechenarten",
        "Rechnen mit natürlichen Zahlen",
        "Die ganzen Zahlen (Theorie)",
        "Rechnen mit ganzen Zahlen",
        "Teilbarkeit der ganzen Zahlen",
        "Rechnen mit Bruchzahlen",
        "Die Dezimalzahlen (Theorie)",
        "Rechnen mit Dezimalzahlen",
        "Schlussrechnungen",
        "Prozentrechnungen",
        "Umfang und Fläche des Rechtecks",
        "Einfache Rechtecksflächen",
        "Umfang und Fläche des Dreiecks",
        "Konstruktion/Berechnung von Dreiecken",
        "Umfang und Fläche des Kreises",
        "Zusammengesetzte Flächen",
        "Rechtwinkelige Dreiecke",
        "Rechteck und Umkreis",
        "Volumen und Oberfläche von Körpern",
        "Volumen und Oberfläche des Quaders",
        "Rechnen mit Vektoren in der Ebene",
        "Vier merkwürdige Punkte in Dreiecken",
        "Darstellung von reellen Funktionen",
        "Darstellung und Diskussion von Kurven",
        "Inhalt und Schwerpunkt von Flächen",
        "Ellipse - Hyperbel - Parabel",
        "Tangenten der Kegeschnittslinien",
        "Schmiegkreise der Kegelschnittslinien",
        "Statistik - die Normalverteilung",
        "Statistik - die lineare Regression",
    };
    // The check has to come before the table is read, since n is turned into an index without
    // further tests.
    if (n < 1 || n > kDemoScriptCount) return {};
    // Numbers start at 1 and the table at 0: script 1 reads entry 0, script 30 entry 29. The
    // umlauts need the conversion from UTF-8.
    return QString::fromUtf8(titles[size_t(n - 1)]);
}

// Built in two passes, first all rows and then the padding, because the common width is known once
// the last row stands.
QString demoScriptPrompt() {
    QStringList lines = {QStringLiteral(" Verschiedene QUADRIX-Skripts auswählen:"), QString()};
    for (int n = 1; n <= kDemoScriptCount; ++n) {
        // Filling the number to 7 characters lines up the titles: " [1]" gets three blanks and "
        // [12]" two.
        lines.append((QStringLiteral(" [%1]").arg(n)).leftJustified(7, QLatin1Char(' ')) +
                     demoScriptTitle(n));
        // Blank rows follow 20 and 30, the latter setting off the closing line. Both numbers are
        // fixed here and do not follow kDemoScriptCount.
        if (n == 20 || n == 30) lines.append(QString());
    }
    lines.append(QStringLiteral(" Ausgewähltes Skript mit [F10] ausführen!"));
    lines.append(QString());
    qsizetype width = 0;
    for (const QString& line : lines)
        width = std::max(width, line.size());
    // The longest rows are titles of 37 characters after the 7 of the number, so each row is
    // filled to 44, the blank rows included.
    for (QString& line : lines)
        line = line.leftJustified(width, QLatin1Char(' '));
    return lines.join(QLatin1Char('\r'));
}

} // namespace runner::quadrixpanel
