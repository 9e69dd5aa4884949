#include "runner/transitions/slideshow.h"

#include <optional>

namespace runner::transitions {

namespace {

QString presentationTimeCaption() {
    return QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)");
}

// An answer that is not a whole number of 3 ... 10 seconds counts as 5.
int secondsOf(const QString& answer) {
    bool ok = false;
    const int s = answer.trimmed().toInt(&ok);
    return ok && s >= 3 && s <= 10 ? s : 5;
}

} // namespace

TickDecision timer1Decision(const SlideshowTick& tick) {
    TickDecision d;
    if (!tick.slideshowOn) {
        d.action = TickAction::StopTimer;
        return d;
    }
    // A page handed to another program waits for [>].
    if (tick.pageCount <= 0 || (tick.externalPage && !tick.playedInternally && !tick.pageHasSound)) return d;
    if ((tick.pageHasSound || tick.playedInternally) && tick.playerPlaying) return d;
    d.action = TickAction::NextPage;
    d.restartBackSound = tick.backSoundPresent && tick.backSoundWanted && !tick.playerPlaying;
    d.nextPageIndex = tick.pageIndex + 1 >= tick.pageCount ? 0 : tick.pageIndex + 1;
    return d;
}

int timer1IntervalForPage(int slideIntervalMs, bool pageHasSound, int drawnTitleLines) {
    if (drawnTitleLines > 0) return 400 * drawnTitleLines;
    return pageHasSound ? 1000 : slideIntervalMs;
}

void SlideshowControl::menuSlideshowOn(SlideshowSettings& settings, SlideshowTimer& timer,
                                       bool pageScriptRunning) {
    if (pageScriptRunning || settings.slideshowOn) return;
    settings.slideshowOn = true;
    m_host.setTopMost(false); // other windows may come in front while the show runs by itself
    slideshowControlStep(settings, timer);
}

void SlideshowControl::menuSlideshowOff(SlideshowSettings& settings, SlideshowTimer& timer,
                                        bool pageScriptRunning) {
    m_host.setTopMost(true);
    if (!settings.slideshowOn || pageScriptRunning) return;
    settings.slideshowOn = false;
    slideshowControlStep(settings, timer);
}

void SlideshowControl::slideshowControlStep(SlideshowSettings& settings, SlideshowTimer& timer) {
    m_host.hideBrightnessPanel();
    if (!settings.slideshowOn) {
        timer.on = false;
        m_dialogs.message(QStringLiteral("Slideshow angehalten ....."));
        return;
    }
    const QString answer =
        m_dialogs
            .input(presentationTimeCaption(),
                   QStringLiteral("Automatische Slideshow steuern\rmit verschiebbarer Navigatorleiste.\r "),
                   QStringLiteral("5"))
            .value_or(QStringLiteral("5"));
    settings.slideIntervalMs = secondsOf(answer) * 1000;
    m_host.showPage();
    // After the page build: its own interval (a page sound) gives way to the time just chosen.
    timer.intervalMs = settings.slideIntervalMs;
    timer.on = true;
}

void SlideshowControl::choosePresentationTime(SlideshowSettings& settings, SlideshowTimer& timer) {
    // Esc answers the default, the time set now.
    const QString current = QString::number(settings.slideIntervalMs / 1000);
    const QString answer =
        m_dialogs.input(presentationTimeCaption(), QStringLiteral("der Bilder einer Slideshow\r "), current)
            .value_or(current);
    settings.slideIntervalMs = secondsOf(answer) * 1000;
    timer.intervalMs = settings.slideIntervalMs;
}

} // namespace runner::transitions
