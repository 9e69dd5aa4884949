#pragma once
// ShowRunner joins the show logic (loadShow, PageDisplay, Navigator) to the
// main window: it creates the navigator labels and the slideshow menu, carries
// out the window's port, makes the parts of the show (media, transitions, page
// script, image tools, QUADRIX panel, chess, recorder) on the window's
// controls, and copies the StageView onto Image1, the subtitle panel, the text
// overlay, the page counter and Timer1 after every command.

#include "runner/navigation.h"
#include "runner/pagedisplay.h"
#include "runner/showcontent.h"
#include "runner/showports.h"

#include <QHash>
#include <QLabel>

#include <memory>

class QMenu;

namespace runner {

class TForm1;
class ChessPart;
class RecorderPart;
class TestModePart;

class BlackCover;
class MediaPart;
class TransitionPart;
class PageScriptPart;
class ImageToolsPart;

class QuadrixPanelPart;

class ShowRunner : public ShowWindowPort {
public:
    ShowRunner(TForm1& form, platform::Dialogs& dialogs);
    ~ShowRunner() override;

    // loadShow on the archive lines (after "Start SHOW").
    void load(const QStringList& archiveLines);
    // Page 0, or the message of an empty show and back to the start screen.
    void startPages();
    // showPage of the current page.
    void showPage();
    // Keys act on release with the modifiers held when they were pressed, so
    // that Ctrl+F1 counts as such even when Ctrl is let go first.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void timer1();
    // Copies what the logic built onto the window's controls.
    void applyStage();

    Navigator& navigator() { return *m_navigator; }
    PageDisplay& display() { return *m_display; }
    ShowContent& content() { return m_content; }
    QuadrixPanelPart& quadrixPanel() { return *m_quadrix; }
    TestModePart& testMode() { return *m_testMode; }

    // --- ShowWindowPort ---
    void enterShowWindow() override;
    void resetToStartScreen() override;
    void setFramed(bool framed) override;
    void endProgram() override;
    void openSlideshowMenu() override;
    void toggleNavigator() override;
    void setTopMost(bool topMost) override;
    bool inputHasFocus() const override;
    void setScreenBlanked(bool blanked) override;
    bool screenBlanked() const override;

private:
    ShowPorts ports();
    void createNavigatorLabels();
    void createSlideshowMenu();
    template <class Command> void run(Command command);

    TForm1& m_form;
    platform::Dialogs& m_dialogs;
    ShowContent m_content;
    std::unique_ptr<MediaPart> m_media;
    std::unique_ptr<TransitionPart> m_transitions;
    std::unique_ptr<PageScriptPart> m_pageScript;
    std::unique_ptr<ImageToolsPart> m_imageTools;
    std::unique_ptr<ChessPart> m_chess;
    std::unique_ptr<RecorderPart> m_recorder;
    std::unique_ptr<QuadrixPanelPart> m_quadrix;
    std::unique_ptr<TestModePart> m_testMode;
    std::unique_ptr<PageDisplay> m_display;
    std::unique_ptr<Navigator> m_navigator;
    QMenu* m_menu = nullptr;
    QLabel* m_subtitle = nullptr;
    QWidget* m_slideshowLabel = nullptr;
    bool m_inReset = false;
    bool m_busy = false; // a command runs
    QHash<int, Qt::KeyboardModifiers> m_pressModifiers;
    std::unique_ptr<BlackCover> m_blackCover; // the presenter's "."
};

} // namespace runner
