#pragma once
// TForm1, the main window: the start screen with "Start SHOW", and while a
// show runs the borderless full-screen stage with the navigator and the
// movable panels over the page. The window keeps its components and handler
// names; the rules live in ShowState and screenlayout, the show logic in the
// other files of this folder.

#include "runner/showstate.h"
#include "system/dialogs.h"
#include "system/jpegdecoder.h"
#include "system/keystate.h"
#include "system/screeninfo.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTextEdit;
class QTimer;

namespace quadrix {
struct Session;
}

namespace runner {

class PackWindow;
class ShowRunner;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(platform::Dialogs& dialogs, platform::KeyState& keys, const platform::ScreenInfo& screen,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The pack window is created after the main window; "Start SHOW" needs it.
    void setPackWindow(PackWindow* packWindow);

    ShowState& state() { return m_state; }
    const ShowState& state() const { return m_state; }
    const platform::ScreenInfo& screen() const { return m_screen; }
    platform::KeyState& keys() { return m_keys; }
    ShowRunner& showRunner() { return *m_runner; } // for benchmarks of the show behind the window

    // "Start SHOW" (Button1Click): extract show.dav, then load and show page 0.
    void startShow();
    // The packed show the program was opened with; "Start SHOW" plays it instead of show.dav.
    void setOpenedShow(const QString& file) { m_openedShow = file; }
    void loadShow();
    void showPage();
    // Back from a show to the start screen (Esc, Ctrl+F3, end of a show).
    void resetToStartScreen();
    // The end of a show ([E]): back to the start screen; a show extracted
    // from show.dav also empties and removes its folder and ends the program.
    void endShow();
    // framed = true: sizeable window with a framed stage; false: borderless
    // full screen.
    void setFullScreen(bool framed);
    bool isFramed() const { return m_framed; }

    void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Components (names of the window's form description).
    QPushButton* Button1 = nullptr; // "Start SHOW"
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QFrame* Panel1 = nullptr;  // navigator
    QLabel* Label11 = nullptr; // page counter
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;
    QLabel* Label25 = nullptr;
    QPlainTextEdit* Memo6 = nullptr;
    QPushButton* Button2 = nullptr; // "Bewerten"
    QFrame* Panel7 = nullptr;
    QLabel* Image5 = nullptr;
    QTextEdit* RichEdit1 = nullptr;  // the archive lines
    QTextEdit* RichEdit2 = nullptr;  // text page overlay
    QTextEdit* RichEdit7 = nullptr;  // chess move list
    QPlainTextEdit* Memo1 = nullptr; // script.txt
    QPlainTextEdit* Memo7 = nullptr; // QUADRIX help
    QPlainTextEdit* Memo9 = nullptr; // head lines of the test protocol
    QList<QLineEdit*> gapFields;     // Edit1 ... Edit20
    QTimer* Timer1 = nullptr;        // slideshow step
    QTimer* Timer2 = nullptr;        // media position

    QImage pageCanvas;        // text, title and QUADRIX pages are drawn on it
    QColor wrongAnswerColour; // gap fields answered wrongly
    int plotterRange = 0;
    QSize rememberedWindowSize; // the sizeable window of a chess show
    QRect mediaPanelGeometry;   // Panel7 as laid out at activation
    bool chessFieldTableOn = true;
    QString externalPageFile;                   // last page handed to its associated program ("" when none)
    quadrix::Session* quadrixSession = nullptr; // the QUADRIX work area's, set by the program
    // The calculator window (made after this one): opens it modally, gives its value text.
    std::function<std::optional<QString>()> openCalculator;
    // The test protocol grew (the protocol window keeps it).
    std::function<void(const QStringList&)> testProtocolChanged;

signals:
    // The program ends: the main window was closed or a packed show ended.
    void programEndRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void FormCreate();
    void FormActivate();
    void FormClose();
    void FormCanResize(QSize newSize);
    void scaleControls();
    void setWindowColour(const QColor& colour);
    void clearPagePicture();
    void setWindowFlagsKeepingVisibility(Qt::WindowFlags flags);
    bool startPanelDrag(QObject* watched, QMouseEvent* event);

    platform::Dialogs& m_dialogs;
    platform::KeyState& m_keys;
    platform::ScreenInfo m_screen;
    PackWindow* m_packWindow = nullptr;
    QString m_openedShow;
    ShowState m_state;
    // The show logic behind the window: archive, pages, navigation; it holds
    // the one JPEG decoder of all page loading.
    std::unique_ptr<ShowRunner> m_runner;
    bool m_framed = true;

    QWidget* m_dragPanel = nullptr; // the panel the mouse moves
    QPoint m_dragStartGlobal;
    QPoint m_dragStartPos;
    QSet<int> m_keysPressedHere;      // keys whose press this window took, until their release
    QByteArray m_startScreenGeometry; // saveGeometry() of the start screen when a show starts
};

} // namespace runner
