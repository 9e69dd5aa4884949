/*
 * Plays the change from one picture to another as a series of rendered passes. start() converts
 * both pictures, plans the passes and shows the first; each timer tick then shows the next. Every
 * ending goes through end(), which stops the timer and emits finished(), and run() waits for that
 * signal in a local event loop. The active timer is itself the "running" state, so the order in
 * which it is started and stopped matters.
 */
#include "runner/transitions/transitionplayer.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>

#include <cstring>

namespace runner::transitions {

pixels::Picture toPicture(const QImage& image) {
    const QImage rgb =
        image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    pixels::Picture p = pixels::Picture::black(rgb.width(), rgb.height());
    // Copied row by row because QImage pads its lines to multiples of four bytes: 5 pixels take 15
    // bytes in a 16-byte line. The picture's stride must not exceed the image's line length.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.row(y), rgb.constScanLine(y), std::size_t(p.stride));
    return p;
}

QImage toImage(const pixels::Picture& picture) {
    if (picture.empty()) return QImage();
    // This QImage constructor only wraps the bytes; copy() makes the result independent of
    // `picture`.
    return QImage(picture.bytes.data(), picture.width, picture.height, picture.stride, QImage::Format_RGB888)
        .copy();
}

TransitionPlayer::TransitionPlayer(FrameSink sink, platform::KeyState* keys, QObject* parent)
    : QObject(parent), m_sink(std::move(sink)), m_keys(keys) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &TransitionPlayer::showNextPass);
}

void TransitionPlayer::watchKeysOf(QObject* widget) {
    // m_watched is a QPointer and turns null when the object is destroyed, so a dead object is not
    // touched here. Passing null just ends the watching.
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = widget;
    if (widget) widget->installEventFilter(this);
}

void TransitionPlayer::setFrameIntervalMs(int ms) {
    // With 0 the timer fires whenever the event loop has no other events waiting.
    m_timer.setInterval(qMax(0, ms));
}

void TransitionPlayer::start(const pixels::TransitionSetup& setup, const QImage& from, const QImage& to) {
    m_timer.stop();
    m_to = toPicture(to);
    m_plan = pixels::planTransition(setup, m_to.width, m_to.height);
    m_nextPass = 0;
    m_passesShown = 0;
    m_interrupted = false;
    if (m_plan.passes == 0) {
        m_from = {};
        end(false);
        return;
    }
    m_from = toPicture(from);
    // From here on both pictures have the size of the new one, which is also the size the plan was
    // made for.
    if (!m_from.sameSize(m_to)) m_from = pixels::centredOn(m_from, m_to.width, m_to.height);
    if (m_keys) m_keys->pressedSincePoll(platform::PolledKey::Esc); // an Esc from before does not count
    // Must come before showNextPass(): with a single pass that call already reaches end(), and a
    // timer started afterwards would keep the player running.
    m_timer.start();
    showNextPass(); // the first pass at once, the others one per frame
}

bool TransitionPlayer::run(const pixels::TransitionSetup& setup, const QImage& from, const QImage& to) {
    QEventLoop loop;
    connect(this, &TransitionPlayer::finished, &loop, &QEventLoop::quit);
    start(setup, from, to);
    // If start() has already finished, quit() came before exec() and had no effect, so entering
    // the loop would wait for a signal that is past.
    if (isRunning()) loop.exec();
    return !m_interrupted;
}

void TransitionPlayer::finishNow() {
    if (isRunning()) end(true);
}

void TransitionPlayer::showNextPass() {
    if (m_keys && m_keys->downOrPressed(platform::PolledKey::Esc)) return end(true);
    if (m_nextPass >= m_plan.passes) return end(false);
    pixels::renderPass(m_plan, m_from, m_to, m_nextPass++, m_frame);
    ++m_passesShown;
    if (m_sink)
        m_sink(QImage(m_frame.bytes.data(), m_frame.width, m_frame.height, m_frame.stride,
                      QImage::Format_RGB888));
    // Ends together with the last pass, not a tick later: with 64 passes, showing index 63 makes
    // m_nextPass 64.
    if (m_nextPass >= m_plan.passes) end(false);
}

void TransitionPlayer::end(bool interrupted) {
    // Stopped first, so the sink and the receivers of finished() already see isRunning() as false.
    m_timer.stop();
    m_interrupted = interrupted;
    // Interrupted or without passes, the new picture still arrives whole.
    if ((interrupted || m_passesShown == 0) && m_sink && !m_to.empty())
        m_sink(QImage(m_to.bytes.data(), m_to.width, m_to.height, m_to.stride, QImage::Format_RGB888));
    m_from = {};
    m_frame = {};
    emit finished(interrupted);
}

bool TransitionPlayer::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress, release = event->type() == QEvent::KeyRelease;
    if ((press || release) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The Esc that ends an effect does not also end the show (the show acts on key release).
        if (press && isRunning()) {
            // After finishNow() the player no longer runs, so this flag is what identifies the
            // matching release.
            m_swallowEscRelease = true;
            finishNow();
            return true;
        }
        if (release && (isRunning() || m_swallowEscRelease)) {
            m_swallowEscRelease = false;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace runner::transitions
