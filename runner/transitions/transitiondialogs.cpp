/*
 * Asks for the transition settings in a chain of input boxes and writes each valid answer straight
 * into TransitionSettings. Every dialog first passes the refusal check, then puts its questions
 * through shared helpers for kind and speed. The returned outcome tells the caller whether to
 * rebuild the page and which picture format to set. An abort at a later question does not take
 * back what earlier ones stored.
 */
#include "runner/transitions/transitiondialogs.h"

#include "runner/pixels/transition.h"

#include <QStringList>

namespace runner::transitions {

namespace {

QString locked() {
    return QStringLiteral("Funktion gesperrt !");
}

bool inRange(const std::optional<int>& v, int low, int high) {
    return v && *v >= low && *v <= high;
}

} // namespace

// The order counts: on a locked show a media page gets the message, not the silent refusal. Only
// Speed needs transitions to be on already, since the other two dialogs can switch them on
// themselves.
std::optional<QString> transitionDialogRefusal(TransitionDialog dialog, const DialogPage& page,
                                               bool transitionsOn) {
    if (page.settingsLocked) return locked();
    if (page.mediaOrDocumentPage) return QString();
    if (dialog == TransitionDialog::Speed && !transitionsOn)
        return QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !");
    return std::nullopt;
}

bool TransitionDialogs::refused(TransitionDialog dialog, const DialogPage& page, bool transitionsOn) {
    const auto refusal = transitionDialogRefusal(dialog, page, transitionsOn);
    if (refusal && !refusal->isEmpty()) m_dialogs.message(*refusal);
    // Tests for a value, not for text: an empty refusal shows no message but still stops the
    // dialog.
    return refusal.has_value();
}

QString TransitionDialogs::kindListPrompt() {
    static const char16_t* const lines[] = {
        u"0 = einfache Schnittblende",     u"1 = Gleitblende von links",  u"2 = Gleitblende von rechts",
        u"3 = Wechselblende links/rechts", u"4 = Gleitblende von unten",  u"5 = Gleitblende von oben",
        u"6 = Wechselblende unten/oben",   u"7 = doppelte Schwarzblende", u"8 = transparente Kreuzblende",
        u"9 = zufällige Blende",
    };
    QStringList padded;
    // Pads to 35 characters without cutting: the longest entry, kind 3, has 32 with its indent and
    // gets three spaces.
    for (const char16_t* line : lines)
        padded << (QStringLiteral("  ") + QString::fromUtf16(line)).leftJustified(35, QLatin1Char(' '));
    return padded.join(QLatin1Char('\r')) + QStringLiteral("\r ");
}

QString TransitionDialogs::pictureFormatPrompt() {
    return QStringLiteral(
        " [0] = Standard-Bildgröße \r [1] = Mittlere Bildgröße \r [2] = Maximale Bildgröße \r ");
}

// Gives nullopt only for text that is not a whole number; the range is left to the caller. Blanks
// around the number are accepted, so " 7 " gives 7.
std::optional<int> TransitionDialogs::askInteger(const QString& caption, const QString& prompt,
                                                 const QString& defaultText) {
    const QString answer = m_dialogs.input(caption, prompt, defaultText).value_or(defaultText);
    bool ok = false;
    const int value = answer.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void TransitionDialogs::askKind(TransitionSettings& settings) {
    const auto answer =
        askInteger(QStringLiteral("Bildwechsel"), kindListPrompt(), QString::number(settings.kind));
    // Out of range or unreadable falls back to the plain cut instead of aborting: 4 stays 4, while
    // 12 or "abc" becomes 0.
    const int kind = inRange(answer, 0, 9) ? *answer : 0;
    settings.randomTransitions = kind == pixels::RandomKinds;
    // A random choice lives in the flag alone; kind then holds 0.
    settings.kind = settings.randomTransitions ? 0 : kind;
}

bool TransitionDialogs::askSpeed(TransitionSettings& settings) {
    const auto answer = askInteger(QStringLiteral("Blenden-Geschwindikeit (1 bis 9)"), QString(),
                                   QString::number(settings.speed));
    if (!inRange(answer, 1, 9)) {
        m_dialogs.message(QStringLiteral("Abbruch: Blenden-Geschwindigkeit NICHT verändert !"));
        return false;
    }
    settings.speed = *answer;
    // The steps are derived from the speed, so both change together or, after an invalid answer
    // such as 10, not at all.
    settings.steps = pixels::stepsForSpeed(*answer);
    return true;
}

DialogOutcome TransitionDialogs::chooseAllParameters(TransitionSettings& settings, const DialogPage& page) {
    if (refused(TransitionDialog::AllParameters, page, settings.transitionsOn)) return {};
    const QString onDefault = settings.transitionsOn ? QStringLiteral("1") : QStringLiteral("0");
    const QString on =
        m_dialogs
            .input(QStringLiteral("Bildwechsel"),
                   QStringLiteral("0 = Bildwechsel ohne Blenden \r1 = Bildwechsel mit Blenden  \r "),
                   onDefault)
            .value_or(onDefault)
            .trimmed();
    // Anything but "1" switches the transitions off, even an empty answer. The outcome then asks
    // for format 0 without a page rebuild.
    if (on != QLatin1String("1")) {
        settings.transitionsOn = false;
        return {false, 0};
    }
    settings.transitionsOn = true;
    askKind(settings);
    // An invalid speed ends the dialog without a rebuild, but the transitions stay on and the new
    // kind is kept.
    if (!askSpeed(settings)) return {};
    const auto format =
        askInteger(QStringLiteral("Bildformat"), pictureFormatPrompt(), QString::number(page.pictureFormat));
    if (!inRange(format, 0, 2)) {
        m_dialogs.message(QStringLiteral("Abbruch: Ungültige Bildbreite !"));
        return {};
    }
    settings.lastPageHadTransition = false; // the new settings start without an effect
    return {true, *format};
}

DialogOutcome TransitionDialogs::chooseTransition(TransitionSettings& settings, const DialogPage& page) {
    if (refused(TransitionDialog::Transition, page, settings.transitionsOn)) return {};
    settings.transitionsOn = true;
    askKind(settings);
    // Copied after the kind question and before the speed question, so it holds the new kind even
    // when the speed is refused; for a random choice it is 0.
    settings.chosenKind = settings.kind;
    if (!askSpeed(settings)) return {};
    return {true, std::nullopt};
}

DialogOutcome TransitionDialogs::chooseSpeed(TransitionSettings& settings, const DialogPage& page) {
    if (refused(TransitionDialog::Speed, page, settings.transitionsOn)) return {};
    if (!askSpeed(settings)) return {};
    // The speed the teacher just chose also governs pages with their own
    // setting: choosing a slower speed is how a show is slowed down.
    settings.recordedSpeed = settings.speed;
    return {true, std::nullopt};
}

} // namespace runner::transitions
