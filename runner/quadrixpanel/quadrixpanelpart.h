#pragma once
// The QUADRIX part of the show window: question pages with their scripts,
// the embedded panel of "$" pages on the text overlay RichEdit2, the help
// Memo7, the function plotter of "§" pages and the ShowGraphic in the media
// picture panel Panel7 / Image5. The rules are the engines of this folder;
// this class maps the show's state and the window's controls onto them.
// QUADRIX runs on the work area's session, which the program hands to the
// window after creating the work area; without one the pages show their text.

#include "runner/quadrixpanel/functionplotter.h"
#include "runner/quadrixpanel/quadrixpanel.h"
#include "runner/quadrixpanel/quadrixpanelport.h"
#include "runner/quadrixpanel/questionpage.h"
#include "runner/quadrixpanel/showgraphic.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace runner {

struct StageView;

// The window's controls this part works on.
struct QuadrixPanelWidgets {
    QTextEdit* overlay = nullptr;         // RichEdit2
    QFrame* testPanel = nullptr;          // Panel6
    QPlainTextEdit* answerList = nullptr; // Memo6
    QFrame* mediaPanel = nullptr;         // Panel7
    QLabel* graphic = nullptr;            // Image5
    QPlainTextEdit* help = nullptr;       // Memo7
    QList<QLineEdit*> gapFields;
};

// What the part needs of the show logic, reached late: the logic is made
// after its ports.
struct QuadrixPanelShow {
    std::function<StageView&()> stage;
    std::function<QTextDocument&()> overlayDocument;
    std::function<void()> searchGaps;           // the test mode's gap preparation of the overlay
    std::function<quadrix::Session*()> session; // the work area's; null before the program sets it
};

class QuadrixPanelPart : public QObject,
                         public QuadrixPanelPort,
                         public quadrixpanel::PanelHost,
                         public quadrixpanel::ShowGraphicSink,
                         public quadrixpanel::QuestionGaps {
public:
    QuadrixPanelPart(ShowState& state, ShowContent& content, platform::Dialogs& dialogs,
                     platform::ScreenInfo screen, QuadrixPanelWidgets widgets, QuadrixPanelShow show);
    ~QuadrixPanelPart() override;

    // After every command, once the window shows the stage: a text page whose
    // first line has "$" becomes the panel; leaving it gives the overlay back.
    void afterStage();

    quadrixpanel::QuadrixPanel* panel() { return m_panel.get(); }
    quadrixpanel::FunctionPlotter& plotter() { return m_plotter; }
    bool panelActive() const { return m_panelActive; }
    // What a right click at (x, y) of Image5 tells; empty when the page has no graphic.
    QString coordinateText(int x, int y);
    // A click on an overlay line of a "§" page.
    void plotterClick(const QString& line);

    // --- QuadrixPanelPort ---
    void buildQuestionPage() override;
    void showQuadrixKeyHelp() override;
    void hideQuadrixHelp() override;
    void restoreQuadrixPanel() override;
    void setGraphicsFontLarge(bool large) override;
    void hideQuestionPanels() override;

    // --- PanelHost ---
    void clearGraphic() override;
    void clearGapFields() override;
    void viewChanged() override;
    // --- ShowGraphicSink ---
    void showPicture(const QImage& picture) override;
    // --- QuestionGaps ---
    void clearAnswerList() override;
    void prepareGapTest(bool quadrixScriptPage, bool quadrixResultPage) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quadrix::Session* session();
    void startPanel(bool removeMarkerLine);
    void endPanel();
    bool panelKey(int key, Qt::KeyboardModifiers modifiers) const;
    void applyView();
    void placePicture(const QImage& picture);
    void showDrawnPicture();
    void showGraphicAgain();
    void refreshDrawing();
    void keepFieldsUncovered();
    void raiseNavigator();

    ShowState& m_state;
    ShowContent& m_content;
    platform::Dialogs& m_dialogs;
    platform::ScreenInfo m_screen;
    QuadrixPanelWidgets m_w;
    QuadrixPanelShow m_show;
    quadrix::Session* m_connected = nullptr; // the session whose surface mirrors to Image5
    std::unique_ptr<quadrixpanel::QuadrixPanel> m_panel;
    quadrixpanel::FunctionPlotter m_plotter;
    bool m_panelActive = false;
    bool m_overlayReloaded = false; // the page display wrote the overlay again while the panel ran
    QMetaObject::Connection m_reloadWatch;
    qint64 m_drawnKey = 0;        // the pixmap of Image5 that shows the QUADRIX drawing
    QPoint m_mediaPanelPlace;     // where the graphic goes back to after an F10 run
    QRect m_testPanelPlace;       // where the first question page of the show put the test panel
    bool m_panelDrew = false;     // a run or line of this panel page drew into the graphic
    bool m_scriptDrawing = false; // the question page's script drew: its figure is the page's picture
};

} // namespace runner
