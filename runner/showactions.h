#pragma once
// What the page and navigation logic asks of the main window and of the show
// parts that live elsewhere (sound and media, page scripts, transitions,
// image tools, test mode, QUADRIX, chess, recorder). Every operation does
// nothing by default: the main window overrides the ones it has, tests record
// them. The logic has already tested its guards when it calls one.

#include <QImage>
#include <QString>
#include <QStringList>

namespace runner {

// A page directive or page script to run after the page is built.
struct PageDirective {
    QString directive;          // field 2 (title pages: field 3), as written
    QStringList arguments;      // the following fields
    bool scriptSection = false; // "anim": the page's section of script.txt runs instead
    int pageNumber = 0;         // 1-based
    bool titlePage = false;
};

class ShowActions {
public:
    virtual ~ShowActions() = default;

    // --- the main window ---
    virtual void enterShowWindow() {}    // full screen, black, stage and navigator in front
    virtual void resetToStartScreen() {} // back to the start screen (the window's own clean-up)
    virtual void setFramed(bool /*framed*/) {}
    virtual void endProgram() {}
    virtual void openSlideshowMenu() {} // PopupMenu1 at the [~] label; returns when it closes
    virtual void toggleNavigator() {}
    virtual void setTopMost(bool /*topMost*/) {}
    virtual void showVoiceRecorder() {}
    virtual void startVolumeControl() {}

    // --- sound and media ---
    virtual bool playerPlaying() { return false; }
    virtual void startBackgroundSound() {}
    virtual void stopBackgroundSound() {}
    virtual void playPageSound(const QString& /*path*/) {}
    virtual void stopPlayer() {}
    virtual void playInternally(const QString& /*path*/) {}
    // Opens a document or media file with its program; false when none opens it.
    virtual bool openWithAssociatedProgram(const QString& /*path*/) { return false; }
    virtual void endAssociatedProgram(const QString& /*path*/) {}
    virtual void toggleMediaPanel() {}
    virtual void showMediaPicture() {}
    virtual void hideMediaPicture() {}
    virtual void setVideoSize(int /*size*/) {}
    virtual void setVideoFrame(bool /*framed*/) {}

    // --- page scripts, transitions, image tools ---
    virtual void runPageDirective(const PageDirective& /*directive*/) {}
    virtual void chooseAllParameters() {}
    virtual void chooseTransition() {}
    virtual void chooseSpeed() {}
    virtual void toggleBrightnessPanel() {}
    virtual void hideBrightnessPanel() {}
    virtual void zoom() {}
    virtual void print() {}

    // --- test mode ---
    virtual void loadClickSection(int /*pageNumber*/) {}
    virtual void searchGaps() {}
    virtual void endGapTest() {}
    virtual void showTestResult() {}
    virtual void writeTestProtocol() {}

    // --- QUADRIX ---
    virtual void buildQuestionPage() {}
    virtual void showQuadrixKeyHelp() {}
    virtual void hideQuadrixHelp() {} // Memo7
    virtual void restoreQuadrixPanel() {}
    virtual void setGraphicsFontLarge(bool /*large*/) {}
    virtual void hideQuestionPanels() {} // Panel6 and Panel7

    // --- chess ---
    virtual void setupChess() {} // labels take their chess meanings
    // A navigator label clicked in a chess show ("Label4", ...): its chess meaning.
    virtual void chessLabel(const QString& /*label*/) {}
    virtual void chessKey(int /*key*/) {}
};

} // namespace runner
