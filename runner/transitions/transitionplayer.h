#pragma once
// Shows a transition on screen: one pass per display frame, paced by a
// timer, so an effect takes the same time on a fast and a slow machine and
// the window stays responsive. Esc (a key press on the watched widget, or
// Esc polled from the key state) finishes the effect at once on the new
// picture. While the slideshow runs, the caller keeps Timer1 off around it.

#include "runner/pixels/transition.h"
#include "system/keystate.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace runner::transitions {

// 24-bit copies between Qt pictures and the pixel passes.
pixels::Picture toPicture(const QImage& image);
QImage toImage(const pixels::Picture& picture);

class TransitionPlayer : public QObject {
    Q_OBJECT
public:
    // The sink shows one frame; the picture is valid only during the call.
    using FrameSink = std::function<void(const QImage&)>;

    explicit TransitionPlayer(FrameSink sink, platform::KeyState* keys = nullptr, QObject* parent = nullptr);

    // Esc pressed on this widget (or its children) ends a running effect.
    void watchKeysOf(QObject* widget);
    // Time between two passes; one display frame by default.
    void setFrameIntervalMs(int ms);

    // Starts the effect from `from` (centred on the size of `to` first) to
    // `to`. Without passes the sink gets `to` at once and finished() follows.
    void start(const pixels::TransitionSetup& setup, const QImage& from, const QImage& to);
    // start() and wait until the effect ends, processing events meanwhile.
    // False when Esc ended it early.
    bool run(const pixels::TransitionSetup& setup, const QImage& from, const QImage& to);
    // Ends a running effect now: the sink gets the new picture.
    void finishNow();

    bool isRunning() const { return m_timer.isActive(); }
    int passesShown() const { return m_passesShown; }
    const pixels::TransitionPlan& plan() const { return m_plan; }

signals:
    void finished(bool interrupted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNextPass();
    void end(bool interrupted);

    FrameSink m_sink;
    platform::KeyState* m_keys;
    QPointer<QObject> m_watched;
    QTimer m_timer;
    pixels::TransitionPlan m_plan;
    pixels::Picture m_from, m_to, m_frame;
    int m_nextPass = 0;
    int m_passesShown = 0;
    bool m_interrupted = false;
    bool m_swallowEscRelease = false;
};

} // namespace runner::transitions
