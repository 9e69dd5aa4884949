/*
 * Turns requests from the show into calls on the media controller and puts the controller's view
 * onto the panels. A play request runs in a fixed order: sync copies the show's state into the
 * settings and the controller, the controller acts, and showView applies the result to panel,
 * text, bar, timer and video. Timer ticks, panel buttons and the position bar call the controller
 * without a sync and end in showView too. Media pictures and files handed to their own program
 * bypass the controller and work on the widgets or platform helpers directly.
 */
#include "runner/media/mediapart.h"

#include "runner/media/qtmediadevice.h"
#include "system/documents.h"
#include "system/pictureloader.h"
#include "system/processes.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVideoWidget>

namespace runner {

// The controller is built from m_settings, which the class declares before m_controller, so the
// settings are complete by then. Later changes are written to m_settings alone, without a call
// that passes the settings again.
MediaPart::MediaPart(ShowState& state, const ShowFiles& files, platform::Dialogs& dialogs,
                     platform::ScreenInfo screen, const MediaWidgets& widgets, media::MediaDevice& device,
                     std::function<QImage()> currentPicture)
    : m_state(state), m_files(files), m_dialogs(dialogs), m_screen(screen), m_w(widgets), m_device(device),
      m_currentPicture(std::move(currentPicture)), m_controller(device, dialogs, m_settings) {
    m_controller.setScreen(screen.width, screen.height);
    createPanelControls();
    // One tick a second. The timer is only prepared here; showView starts and stops it as the view
    // asks.
    if (m_w.timer2) {
        m_w.timer2->setInterval(1000);
        connect(m_w.timer2, &QTimer::timeout, this, [this] { timer2Timer(); });
    }
}

// The device must exist before the part, because the constructor takes it by reference. Ownership
// is handed over afterwards.
std::unique_ptr<MediaPart> MediaPart::withQtPlayer(ShowState& state, const ShowFiles& files,
                                                   platform::Dialogs& dialogs, platform::ScreenInfo screen,
                                                   const MediaWidgets& widgets,
                                                   std::function<QImage()> currentPicture) {
    // The panel is the parent and deletes the video widget; the part and the device only hold
    // plain pointers to it.
    auto* video = new QVideoWidget(widgets.videoPanel);
    video->setObjectName(QStringLiteral("MediaPlayer1Video"));
    video->hide();
    auto device = std::make_unique<media::QtMediaDevice>(video);
    auto part = std::make_unique<MediaPart>(state, files, dialogs, screen, widgets, *device,
                                            std::move(currentPicture));
    // Moving the unique_ptr leaves the device at its address, so the references taken by the
    // constructor stay valid. m_ownDevice is declared before m_controller and is therefore
    // destroyed after it.
    part->m_ownDevice = std::move(device);
    part->m_video = video;
    return part;
}

// Playback ends here, while controller and device both still exist. The view is not shown again.
MediaPart::~MediaPart() {
    m_controller.stopPlayback();
}

// Without a media panel no controls are made; m_positionText and m_bar then stay null, which
// showView checks.
void MediaPart::createPanelControls() {
    if (!m_w.mediaPanel) return;
    // The device's buttons, then the position text and bar below them.
    struct Button {
        const char* name;
        const char* caption;
        media::MediaButton button;
    };
    static const Button buttons[] = {
        {"MediaPlayer1Play", "\u25B6", media::MediaButton::Play},
        {"MediaPlayer1Pause", "\u2016", media::MediaButton::Pause},
        {"MediaPlayer1Stop", "\u25A0", media::MediaButton::Stop},
        {"MediaPlayer1Next", "\u25B6|", media::MediaButton::Next},
        {"MediaPlayer1Prev", "|\u25C0", media::MediaButton::Previous},
        {"MediaPlayer1Step", "\u00BB", media::MediaButton::Step},
        {"MediaPlayer1Back", "\u00AB", media::MediaButton::Back},
    };
    int x = 6;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), m_w.mediaPanel);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFocusPolicy(Qt::NoFocus); // the show's keys stay with the window
        button->setGeometry(x, 6, 40, 30);
        // The click comes long after the loop has ended, so the handler captures its own copy of
        // the value.
        const media::MediaButton which = b.button;
        connect(button, &QPushButton::clicked, this, [this, which] { mediaButton(which); });
        x += 44;
    }
    m_positionText = new QLabel(QStringLiteral("0:0"), m_w.mediaPanel);
    m_positionText->setObjectName(QStringLiteral("Label24"));
    // The seven buttons take 44 pixels each, so x is 6 + 7 * 44 = 314 here. The label starts at
    // 320 and is 500 - 314 - 12 = 174 wide, ending at 494 like the bar below.
    m_positionText->setGeometry(x + 6, 6, 500 - x - 12, 30);
    m_positionText->setStyleSheet(QStringLiteral("color: white")); // on the black panel
    m_bar = new QScrollBar(Qt::Horizontal, m_w.mediaPanel);
    m_bar->setObjectName(QStringLiteral("ScrollBar1"));
    m_bar->setRange(0, 100);
    m_bar->setEnabled(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setGeometry(6, 44, 488, 24);
    // Both signals belong to a slider held by the user, so values set during playback do not come
    // back as moves.
    connect(m_bar, &QScrollBar::sliderPressed, this, [this] { scrollBarEnter(); });
    connect(m_bar, &QScrollBar::sliderMoved, this, [this](int position) { scrollBarScroll(position); });
}

// Must run before the controller decides about a file, as it would otherwise judge by the state of
// an earlier call.
void MediaPart::sync() {
    m_settings.backSoundWanted = m_state.run.backSoundEnabled;
    m_settings.externalPlayer = m_state.run.externalPlayer;
    m_settings.mediaPanelOn = m_state.page.mediaPanelOn;
    m_controller.setSlideshowOn(m_state.show.slideshowOn);
    m_controller.setShowHasBackSound(m_state.show.backSoundPresent);
}

// Can be called after any change: it sets the widgets to the current view, and what is already as
// wanted stays so.
void MediaPart::showView() {
    const media::MediaView& v = m_controller.view();
    if (m_w.mediaPanel) {
        m_w.mediaPanel->setVisible(v.panelVisible);
        if (v.panelVisible) m_w.mediaPanel->raise();
    }
    if (m_positionText) m_positionText->setText(v.positionText);
    if (m_bar) {
        const QSignalBlocker block(m_bar);
        // While the user holds the slider its value is left alone; otherwise the playing position
        // would pull it away from the mouse.
        if (!m_bar->isSliderDown()) m_bar->setValue(v.bar);
        m_bar->setEnabled(v.barEnabled);
    }
    if (m_w.timer2) {
        // Starting an active timer begins its interval again. As this runs after button clicks and
        // slider moves too, the check keeps them from putting off the next tick.
        if (v.timer2On && !m_w.timer2->isActive()) m_w.timer2->start();
        if (!v.timer2On && m_w.timer2->isActive()) m_w.timer2->stop();
    }
    if (QWidget* panel = m_w.videoPanel) {
        if (v.videoVisible) {
            panel->setGeometry(v.videoRect);
            if (auto* frame = qobject_cast<QFrame*>(panel))
                frame->setFrameStyle(v.videoFramed ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
            // The frame is one pixel wide and must not be covered by the video: in a framed panel
            // of 400 by 300 the video starts at 1,1 and measures 398 by 298.
            const int border = v.videoFramed ? 1 : 0;
            if (m_video) {
                m_video->setGeometry(panel->rect().adjusted(border, border, -border, -border));
                m_video->show();
                m_video->raise();
            }
            // A window of its own too: when the main window is made anew (the
            // slideshow changes its top-most flag), the video's window would
            // otherwise stay below the stage's.
            panel->setAttribute(Qt::WA_NativeWindow);
            panel->raise();
            panel->show();
            // The video is drawn in a window of its own, which covers every plain
            // child widget whatever their order: what must stay in front of it
            // (media panel, navigator, subtitle) gets a window of its own too.
            for (QWidget* front : {m_w.mediaPanel, m_w.navigator, m_w.subtitle}) {
                // Hidden widgets are passed over; one shown later comes to the front with the next
                // showView while the video is visible.
                if (!front || !front->isVisible()) continue;
                front->setAttribute(Qt::WA_NativeWindow);
                front->raise();
            }
        } else if (m_video && m_video->isVisible()) {
            // Runs only on the change from visible to hidden, so repeated calls without a video do
            // not touch the panel again.
            m_video->hide();
            panel->hide();
            panel->lower();
        }
    }
}

void MediaPart::play(const QString& path, media::PlayKind kind) {
    sync();
    m_controller.playFile(path, kind);
    showView();
}

void MediaPart::startVolumeControl() {
    platform::startDesktopTool(platform::chooseVolumeProgram());
}

bool MediaPart::playerPlaying() {
    return m_controller.playing();
}

// The name is looked up at each start; an empty path means there is nothing to play, and whatever
// plays now goes on.
void MediaPart::startBackgroundSound() {
    const QString path = m_files.path(m_settings.backSoundFile);
    if (path.isEmpty()) return;
    play(path, media::PlayKind::BackgroundSound);
}

void MediaPart::stopBackgroundSound() {
    m_controller.stopPlayback();
    showView();
}

// The name is kept even when the lookup finds no file. Playback then stays as it is, and a later
// startBackgroundSound looks the name up again.
void MediaPart::changeBackgroundSound(const QString& name) {
    sync();
    const QString path = m_files.path(name);
    if (!path.isEmpty()) {
        m_controller.changeBackgroundSound(path, m_state.page.pageHasSound);
        showView();
    }
    // The name, not the path: startBackgroundSound looks it up in the show folder.
    m_settings.backSoundFile = name;
}

// Takes the name from freshly made default settings, so the default is kept in one place. Playback
// is not touched.
void MediaPart::resetBackgroundSound() {
    m_settings.backSoundFile = media::MediaSettings().backSoundFile;
}

void MediaPart::playPageSound(const QString& path) {
    play(path, media::PlayKind::PageSound);
}

// Unlike stopBackgroundSound, this first tells the controller that the page is left, then stops
// playback.
void MediaPart::stopPlayer() {
    m_controller.leavePage();
    m_controller.stopPlayback();
    showView();
}

void MediaPart::playInternally(const QString& path) {
    play(path, media::PlayKind::MediaPage);
}

// The page file is noted only after a successful start; a failed one leaves the earlier entry in
// place.
bool MediaPart::openWithAssociatedProgram(const QString& path) {
    // Only documents and media: the helper refuses programs, scripts and desktop entries.
    const bool started = platform::shellStart(path, QString(), QFileInfo(path).absolutePath(), 1) ==
                         platform::StartResult::Started;
    // Closing the window ends the program opened for the last such page.
    if (started && m_w.externalPageFile) *m_w.externalPageFile = path;
    return started;
}

// The program is found again from the file's association, as no process is kept from the start.
// The noted page is cleared only if it is this path, so ending an older page does not lose a newer
// entry.
void MediaPart::endAssociatedProgram(const QString& path) {
    const QString program = platform::findAssociatedProgram(path);
    if (!program.isEmpty()) platform::terminateByExeName(QFileInfo(program).fileName());
    if (m_w.externalPageFile && *m_w.externalPageFile == path) m_w.externalPageFile->clear();
}

void MediaPart::toggleMediaPanel() {
    // The show logic has checked the guards and switched mediaPanelOn.
    m_controller.setMediaPanel(m_state.page.mediaPanelOn);
    showView();
}

// Without a picture source, or with a null picture, the panel ends up hidden.
void MediaPart::showMediaPicture() {
    if (!m_w.picturePanel || !m_w.picture) return;
    showInPicturePanel(m_currentPicture ? m_currentPicture() : QImage(), false);
}

// The file is loaded before the panel is touched, so after a failure the picture shown until now
// remains.
bool MediaPart::showNamedMediaPicture(const QString& path) {
    if (!m_w.picturePanel || !m_w.picture) return false;
    const QImage picture = platform::loadPicture(path);
    if (picture.isNull()) return false;
    showInPicturePanel(picture, true);
    return true;
}

// Sizes are measured against the remembered geometry, because the panel is shrunk or grown to each
// picture below. Measured against the current panel, one picture's size would limit the next. A
// null picture leaves the panel hidden at that geometry.
void MediaPart::showInPicturePanel(const QImage& picture, bool named) {
    const QRect remembered = m_w.pictureGeometry ? *m_w.pictureGeometry : m_w.picturePanel->geometry();
    m_w.picturePanel->hide();
    m_w.picturePanel->setGeometry(remembered);
    if (picture.isNull()) return;
    const QSize size = named ? media::namedPictureSize(picture.size(), remembered.size())
                             : media::mediaPictureSize(picture.size(), remembered.size());
    // The size is already final, so scaling fills it exactly; a picture of that size is used
    // unscaled.
    m_w.picture->setPixmap(QPixmap::fromImage(
        size == picture.size() ? picture
                               : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_w.picture->setGeometry(10, 10, size.width(), size.height());
    m_w.picture->show();
    // Leaves a margin of 10 pixels on each side: a picture of 300 by 200 gives a panel of 320 by
    // 220.
    m_w.picturePanel->resize(size.width() + 20, size.height() + 20);
    m_w.picturePanel->raise();
    m_w.picturePanel->show();
}

void MediaPart::hideMediaPicture() {
    if (!m_w.picturePanel) return;
    m_w.picturePanel->hide();
    m_w.picturePanel->lower();
}

// Only stores the value; a video on show is not laid out again here.
void MediaPart::setVideoSize(int size) {
    m_settings.videoSize = size;
}

void MediaPart::setVideoFrame(bool framed) {
    m_settings.videoFrame = framed;
}

void MediaPart::timer2Timer() {
    m_controller.timer2Timer();
    showView();
}

void MediaPart::mediaButton(media::MediaButton button) {
    m_controller.mediaButton(button);
    showView();
}

void MediaPart::scrollBarEnter() {
    m_controller.scrollBarEnter();
    showView();
}

// During the drag showView renews the text but leaves the slider where the user holds it.
void MediaPart::scrollBarScroll(int position) {
    m_controller.scrollBarScroll(position);
    showView();
}

} // namespace runner
