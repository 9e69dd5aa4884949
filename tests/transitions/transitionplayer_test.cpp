/*
 * Plays real cross fades through TransitionPlayer and looks at the frames handed to its callback.
 * run() blocks until the effect is over and returns true if it played out, false if Esc cut it
 * short; either way the last frame is the new picture. Esc can arrive as a key event on the
 * watched object or through the polled key state, and both ways are covered.
 */
#include "runner/transitions/transitionplayer.h"

#include "system/scriptedkeystate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace runner::transitions;

namespace {

QCoreApplication& app() {
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "transitions_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics (the key events' input device) go first at exit.
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

QImage filled(QRgb colour) {
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

pixels::TransitionSetup crossFade(int speed) {
    pixels::TransitionSetup s;
    s.kind = pixels::CrossFade;
    s.speed = speed;
    // A fade shows one pass more than it has steps: speed 9 has 16 steps and 17 passes, speed 1
    // has 256 and 257.
    s.steps = pixels::stepsForSpeed(speed);
    return s;
}

// Receives what the player lets through.
struct KeyCounter : QObject {
    int keys = 0;
    // Event filters run before event(), so a key that the player swallows is not counted here.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) ++keys;
        return QObject::event(e);
    }
};

} // namespace

TEST(TransitionPlayer, ShowsOnePassPerFrameAndEndsOnTheNewPicture) {
    app();
    std::vector<int> red;
    TransitionPlayer player([&](const QImage& frame) { red.push_back(qRed(frame.pixel(10, 10))); });
    player.setFrameIntervalMs(10);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(player.run(crossFade(9), filled(qRgb(255, 0, 0)), filled(qRgb(0, 0, 255))));
    // 17 passes, the first at once, 16 waits of a frame between them: paced, not a burst.
    EXPECT_GE(clock.elapsed(), 150);
    ASSERT_EQ(red.size(), 17u);
    EXPECT_EQ(red.front(), 255);
    EXPECT_EQ(red.back(), 0);
    for (std::size_t i = 1; i < red.size(); ++i)
        EXPECT_LT(red[i], red[i - 1]) << "pass " << i;

    // The callback keeps appending to this vector, so it must be emptied before the second run.
    red.clear();
    pixels::TransitionSetup first = crossFade(9);
    first.previousHadTransition = false;
    EXPECT_TRUE(player.run(first, filled(qRgb(255, 0, 0)), filled(qRgb(0, 0, 255))));
    EXPECT_EQ(red, std::vector<int>{0}) << "a first picture arrives whole, without passes";
}

TEST(TransitionPlayer, EscFinishesAtOnceAndIsNotPassedOn) {
    app();
    QImage last;
    // A deep copy, so the picture checked later does not depend on the player's own buffer.
    TransitionPlayer player([&](const QImage& frame) { last = frame.copy(); });
    KeyCounter window;
    player.watchKeysOf(&window);
    player.setFrameIntervalMs(16); // 257 passes: about four seconds unless ended
    // Fires inside run(), which therefore has to process events while it waits between frames.
    QTimer::singleShot(80, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&window, &release);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(player.run(crossFade(1), filled(qRgb(255, 0, 0)), filled(qRgb(0, 0, 255))));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_LT(player.passesShown(), 257);
    EXPECT_FALSE(player.isRunning());
    EXPECT_EQ(last.pixel(63, 47), qRgb(0, 0, 255)) << "ends on the new picture";
    // Covers the release as well as the press: a release that got through would make this 1.
    EXPECT_EQ(window.keys, 0) << "the Esc that ended the effect does not reach the window";
    QKeyEvent later(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &later);
    EXPECT_EQ(window.keys, 1) << "after the effect Esc is the window's again";
}

TEST(TransitionPlayer, EscFromTheKeyStateEndsItToo) {
    app();
    platform::ScriptedKeyState keys;
    int frames = 0;
    // keys is declared before the player that gets its address, so it is destroyed after it.
    TransitionPlayer player([&](const QImage&) { ++frames; }, &keys);
    player.setFrameIntervalMs(1);
    keys.press(platform::PolledKey::Esc); // before the start: does not count
    keys.pressAtPoll(platform::PolledKey::Esc, 8);
    EXPECT_FALSE(player.run(crossFade(5), filled(qRgb(9, 9, 9)), filled(qRgb(200, 200, 200))));
    // At least one pass ran, so the Esc pressed before the start did not end the effect.
    EXPECT_GT(player.passesShown(), 0);
    EXPECT_LT(player.passesShown(), 65);
    // passesShown() leaves out the closing frame with the new picture, hence the 1.
    EXPECT_EQ(frames, player.passesShown() + 1) << "the passes, then the new picture";
}
