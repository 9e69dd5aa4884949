#include "runner/pagescript/escwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>

namespace runner::pagescript {

namespace {
// Longest time between two polls of Esc.
constexpr int kPollSliceMs = 10;
} // namespace

bool EscWait::escape() {
    if (m_onPoll) m_onPoll();
    return m_keys.downOrPressed(platform::PolledKey::Esc);
}

void EscWait::processEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool EscWait::wait(int ms) {
    if (ms <= 0) return true;
    processEvents();
    QElapsedTimer clock;
    clock.start();
    while (true) {
        if (escape()) return false;
        const qint64 left = ms - clock.elapsed();
        if (left <= 0) return true;
        const int slice = int(std::min<qint64>(left, kPollSliceMs));
        // Events that arrive meanwhile are handled; the rest of the slice is slept.
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, slice);
        const qint64 rest = ms - clock.elapsed();
        if (rest > 0) QThread::msleep(ulong(std::min<qint64>(rest, slice)));
    }
}

} // namespace runner::pagescript
