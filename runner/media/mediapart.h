#pragma once
// The media part of the main window: the one player of the show (Qt
// Multimedia) with the media panel Panel3 (buttons, position text Label24,
// position bar ScrollBar1, Timer2), the video panel Panel4 and the media
// picture panel Panel7, and the documents and media handed to their own
// program. The rules are those of MediaController; this maps the show's
// state onto them and shows their view.

#include "runner/media/mediacontroller.h"
#include "runner/media/mediaport.h"
#include "runner/showfiles.h"
#include "runner/showstate.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QScrollBar;
class QTimer;
class QVideoWidget;

namespace runner {

// The main window's controls the media part works on.
struct MediaWidgets {
    QWidget* mediaPanel = nullptr;   // Panel3
    QWidget* videoPanel = nullptr;   // Panel4
    QWidget* picturePanel = nullptr; // Panel7
    QLabel* picture = nullptr;       // Image5
    QTimer* timer2 = nullptr;
    QWidget* navigator = nullptr;           // Panel1, in front of a video
    QWidget* subtitle = nullptr;            // Panel5, in front of a video when shown
    const QRect* pictureGeometry = nullptr; // Panel7 as laid out at activation
    QString* externalPageFile = nullptr;    // the last page handed to its program
};

class MediaPart : public QObject, public MediaPort {
public:
    // `device` is the player (a QtMediaDevice on the video widget in the
    // program, a scripted one in tests); `currentPicture` gives the current
    // page's picture at its own size.
    MediaPart(ShowState& state, const ShowFiles& files, platform::Dialogs& dialogs,
              platform::ScreenInfo screen, const MediaWidgets& widgets, media::MediaDevice& device,
              std::function<QImage()> currentPicture);
    // The program's part: Qt Multimedia playing into a video widget on Panel4.
    static std::unique_ptr<MediaPart> withQtPlayer(ShowState& state, const ShowFiles& files,
                                                   platform::Dialogs& dialogs, platform::ScreenInfo screen,
                                                   const MediaWidgets& widgets,
                                                   std::function<QImage()> currentPicture);
    ~MediaPart() override;

    // --- MediaPort ---
    void startVolumeControl() override;
    bool playerPlaying() override;
    void startBackgroundSound() override;
    void stopBackgroundSound() override;
    void changeBackgroundSound(const QString& name) override;
    void resetBackgroundSound() override;
    void playPageSound(const QString& path) override;
    void stopPlayer() override;
    void playInternally(const QString& path) override;
    bool openWithAssociatedProgram(const QString& path) override;
    void endAssociatedProgram(const QString& path) override;
    void toggleMediaPanel() override;
    void showMediaPicture() override;
    bool showNamedMediaPicture(const QString& path) override;
    void hideMediaPicture() override;
    void setVideoSize(int size) override;
    void setVideoFrame(bool framed) override;

    // The media panel's handlers.
    void timer2Timer();
    void mediaButton(media::MediaButton button);
    void scrollBarEnter();
    void scrollBarScroll(int position);

    media::MediaController& controller() { return m_controller; }
    QLabel* positionLabel() const { return m_positionText; }
    QScrollBar* positionBar() const { return m_bar; }

private:
    void createPanelControls();
    void sync();     // the show's state into the rules
    void showView(); // the rules' view onto the panels
    void play(const QString& path, media::PlayKind kind);
    void showInPicturePanel(const QImage& picture, bool named);

    ShowState& m_state;
    const ShowFiles& m_files;
    platform::Dialogs& m_dialogs;
    platform::ScreenInfo m_screen;
    MediaWidgets m_w;
    std::unique_ptr<media::MediaDevice> m_ownDevice;
    media::MediaDevice& m_device;
    std::function<QImage()> m_currentPicture;
    media::MediaSettings m_settings;
    media::MediaController m_controller;
    QWidget* m_video = nullptr;       // the video widget on Panel4
    QLabel* m_positionText = nullptr; // Label24
    QScrollBar* m_bar = nullptr;      // ScrollBar1
};

} // namespace runner
