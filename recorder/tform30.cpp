/*
 * Builds the recorder window and ties it to a VoiceRecorder. Clicks and timer ticks go to the
 * recorder, which reaches back through the RecorderView methods for the counter, the timer and the
 * focus. The window keeps no recording state of its own. Leaving the dialog by Quit, Escape or the
 * close box ends in done, which closes the recorder before the window goes; the destructor closes
 * it as well.
 */
#include "recorder/tform30.h"

#include "recorder/qtaudioport.h"
#include "system/processes.h"
#include "system/qtdialogs.h"
#include "system/qtscreeninfo.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

namespace recorder {
namespace {
// Design places (pixels at factor 1): left, top, width, height.
constexpr QRect kRec(16, 16, 75, 25);
// Each control starts 9 pixels after the previous one ends: 16 + 75 + 9 = 100.
constexpr QRect kPlayStop(100, 16, 75, 25);
constexpr QRect kCounter(184, 16, 57, 25);
constexpr QRect kQuit(250, 16, 75, 25);
constexpr int kFontPixels = 11;

const QColor kWindowColour(128, 128, 128);
const QColor kSkyBlue(166, 202, 240);

void endVolumeProgram() {
    // Only a volume control this program started itself is ended.
    const QString program = platform::volumeProgram();
    if (!program.isEmpty()) platform::terminateByExeName(program);
}
} // namespace

TForm30::TForm30(QWidget* parent) : QDialog(parent) {
    // The recorder works on these two objects by reference. The class declares them before
    // m_recorder, so they are destroyed after it.
    m_ownDialogs = std::make_unique<platform::QtDialogs>(this);
    m_ownAudio = std::make_unique<QtAudioPort>();
    platform::chooseVolumeProgram();
    m_recorder = std::make_unique<VoiceRecorder>(*m_ownAudio, static_cast<RecorderView&>(*this),
                                                 *m_ownDialogs, recorderDataFolder(), endVolumeProgram);
    createControls(platform::primaryScreenInfo());
}

TForm30::TForm30(platform::Dialogs& dialogs, const platform::ScreenInfo& screen, AudioPort& audio,
                 const QString& dataFolder, QWidget* parent)
    : QDialog(parent) {
    // Here the caller owns dialogs and audio and must keep them alive as long as the window.
    m_recorder = std::make_unique<VoiceRecorder>(audio, static_cast<RecorderView&>(*this), dialogs,
                                                 dataFolder, endVolumeProgram);
    createControls(screen);
}

TForm30::~TForm30() {
    // The recording must not outlive the window, even when it was never closed.
    if (m_recorder) m_recorder->close();
    // Destroyed while this object is still whole, since the recorder uses it as its view. The
    // controls are still there too, because child widgets go only in the base destructor.
    m_recorder.reset();
}

void TForm30::createControls(const platform::ScreenInfo& screen) {
    setWindowTitle(QStringLiteral("OrvSound"));
    setModal(true);
    // Settled first, because the font size and the places below are multiplied by it.
    m_factor = recorderScale(screen.width, screen.height, screen.dotsPerInch);
    auto scaled = [this](const QRect& r) {
        auto s = [this](int v) { return static_cast<int>(std::lround(v * m_factor)); };
        // The four values are rounded separately: at factor 1.5 kRec becomes 24, 24, 113, 38.
        return QRect(s(r.left()), s(r.top()), s(r.width()), s(r.height()));
    };
    QFont f = font();
    // Qt accepts only pixel sizes above zero, hence the lower limit.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(kFontPixels * m_factor))));
    setFont(f);

    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, kWindowColour);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // The controls are children of the window and deleted with it, so the plain pointers need no
    // delete.
    Button1 = new QPushButton(QStringLiteral("Rec"), this);
    Button1->setGeometry(scaled(kRec));
    Button2 = new QPushButton(QStringLiteral("Play/Stop"), this);
    Button2->setGeometry(scaled(kPlayStop));
    Panel2 = new QLabel(QStringLiteral("0"), this);
    Panel2->setGeometry(scaled(kCounter));
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette panelPalette = Panel2->palette();
    panelPalette.setColor(QPalette::Window, kSkyBlue);
    panelPalette.setColor(QPalette::WindowText, Qt::black);
    Panel2->setPalette(panelPalette);
    // A label leaves its background unpainted by default, and the blue would not show.
    Panel2->setAutoFillBackground(true);
    Button3 = new QPushButton(QStringLiteral("Quit"), this);
    Button3->setGeometry(scaled(kQuit));
    // Enter clicks the focused button, as Space does: Rec hands the focus to
    // Play/Stop so that the same key ends the recording.
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setAutoDefault(true);

    const QRect quit = Button3->geometry();
    // Quit is the rightmost control and so sets the window size: 335 by 51 at factor 1.
    setFixedSize(quit.left() + quit.width() + 10, quit.top() + quit.height() + 10);

    Timer1 = new QTimer(this);
    // Setting the interval starts nothing; the timer waits for setTimerRunning.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { m_recorder->tick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { m_recorder->recClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { m_recorder->playStopClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { accept(); });
}

void TForm30::openRecorder() {
    exec();
}

void TForm30::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not activate the recorder a second time.
    if (!event->spontaneous()) m_recorder->activate();
}

void TForm30::done(int result) {
    // Closed before the base class hides the window and lets exec return, so openRecorder comes
    // back with the recorder already closed.
    m_recorder->close();
    QDialog::done(result);
}

void TForm30::showCounter(int seconds) {
    Panel2->setText(QString::number(seconds));
}

void TForm30::setTimerRunning(bool running) {
    if (running)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm30::focusRec() {
    focusWithPointer(Button1);
}

void TForm30::focusPlayStop() {
    focusWithPointer(Button2);
}

void TForm30::focusWithPointer(QPushButton* button) {
    button->setFocus(Qt::OtherFocusReason);
    // A hidden window takes the focus setting but must not pull the pointer across the screen.
    if (!isVisible()) return;
    const int x = button->mapToGlobal(button->rect().center()).x();
    // The pointer moves sideways only and keeps its height.
    QCursor::setPos(x, QCursor::pos().y());
}

} // namespace recorder
