/*
 * Checks how paging, jumping, the slideshow and the keys of a running show answer in each state
 * the show can be in. A test that needs a show builds its own ShowRig, sets flags in the rig's
 * state, sends a command through the rig's Navigator and then compares the page index, the dialogs
 * and the recorded actions. The large table of GuardCase rows goes through one parameterized test
 * that starts a fresh five page picture show for every row. Paging at the ends, the jump prompt,
 * the slideshow timer and the click and question shows have tests of their own, since they need
 * several steps or other files. Files must be written before the show is started, and input
 * answers must be set before the command that asks for them.
 */
#include "runner/navigation.h"

#include "runner/helptexts.h"
#include "runner_testsupport.h"

#include <QTextCursor>

#include <cctype>
#include <functional>
#include <string>

#include <gtest/gtest.h>

using namespace runner;
using runnertest::ShowRig;

namespace {

// Answer shared by most locked commands. Rows for a chess replay expect a longer text with a
// prefix, so they spell it out instead of using this constant.
const QString kLocked = QStringLiteral("Funktion gesperrt !");
// Answer of commands that refuse to work while the slideshow runs. Some keys word this
// differently, such as Shift+F1, and their rows carry their own text.
const QString kStop = QStringLiteral("Zuerst die Slideshow mit [~] anhalten ...");

// A picture show of five pages standing on page 3 (index 2).
std::unique_ptr<ShowRig> pictureShow() {
    // Built anew on every call, so flags set by one row or loop pass cannot reach the next.
    auto rig = std::make_unique<ShowRig>();
    QStringList archive;
    for (int i = 1; i <= 5; ++i) {
        // The size 200 x 100 is not arbitrary for the tests below: the jump dialog prints it in
        // its prompt.
        rig->writePicture(QStringLiteral("b%1.jpg").arg(i), 200, 100);
        archive << QStringLiteral("b%1.jpg").arg(i);
    }
    // Shares its base name with the picture of page 3, which gives [T] a text to open on the page
    // where the show stands.
    rig->writeText(QStringLiteral("b3.txt"), QStringLiteral("Text"));
    rig->start(archive);
    // The index is written directly, past the Navigator, so the page has to be shown afterwards or
    // the display would still belong to the page that start() left.
    rig->state.show.pageIndex = 2;
    rig->display.showPage();
    // Starting and showing a page may leave dialogs and actions behind. Both records are emptied
    // last, because the tests compare whole message lists and also check that certain actions are
    // absent.
    rig->dialogs.clear();
    rig->actions.calls.clear();
    return rig;
}

// One row of the table. The setup runs on a show that is already displayed on index 2, then the
// command runs once, and the remaining fields say what must be seen afterwards. The name also
// becomes part of the test name, so it has to stay unique even after punctuation and case are
// dropped.
struct GuardCase {
    const char* name;
    // Changes the state only; the page is not shown again afterwards, so the flags meet the
    // command exactly as set here.
    std::function<void(ShowState&)> setup;
    std::function<void(Navigator&)> command;
    // Compared as a whole and in order, so an empty list demands that no message box appears at
    // all.
    QStringList messages; // exactly these message boxes
    int pageIndexAfter;   // -1: unchanged (2)
    // Only this one action is looked up. Other recorded actions do not make the row fail, so a row
    // that must rule one out needs the "!" form.
    const char* action;   // an action that must (or, with "!", must not) have been asked for; "" for none
};

// Hands the key release straight to the form handler, without a window or an event loop. A row can
// send several keys one after the other in a single command, which is how the toggles are tested:
// the second F4 must give the opposite message of the first.
void key(Navigator& n, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    n.formKeyUp(k, m);
}

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes. It
// has to stay in the same namespace as GuardCase for that lookup to work.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

// One row per binding and guard: the command, the state before it, and what it must answer.
std::vector<GuardCase> guardCases() {
    // Where a setup raises two flags, the expected box shows which guard is asked first. With
    // slideshowOn and examMode both set, [<] must answer with the slideshow text, while Ctrl+F2
    // must answer with the locked text, so the two ways back do not share one order. An empty
    // message list together with -1 means the command is swallowed silently, as [>] is while a
    // page script runs. When a guard is added or moved, the rows with two flags are the ones that
    // notice a changed order.
    return {
        // [>]
        {"next", [](ShowState&) {}, [](Navigator& n) { n.label4Click(); }, {}, 3, ""},
        {"next, exam with gaps not evaluated",
         [](ShowState& s) { s.show.examMode = s.page.gapTextOnPage = true; },
         [](Navigator& n) { n.label4Click(); },
         {QStringLiteral("Zuerst <<Bewerten>> ausführen!")},
         -1,
         ""},
        {"next, page script",
         [](ShowState& s) { s.page.pageScriptRunning = true; },
         [](Navigator& n) { n.label4Click(); },
         {},
         -1,
         ""},
        {"next, chess",
         [](ShowState& s) { s.show.chessMode = true; },
         [](Navigator& n) { n.label4Click(); },
         {},
         -1,
         "chessLabel Label4"},
        {"ctrl+f1 like next",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F1, Qt::ControlModifier); },
         {},
         3,
         ""},
        // [<]
        {"back", [](ShowState&) {}, [](Navigator& n) { n.label5Click(); }, {}, 1, ""},
        {"back, chess replay",
         [](ShowState& s) { s.show.chessMode = s.show.chessReplay = true; },
         [](Navigator& n) { n.label5Click(); },
         {QStringLiteral("LUMAVIS-Funktion gesperrt !")},
         -1,
         ""},
        {"back, slideshow before exam",
         [](ShowState& s) { s.show.slideshowOn = s.show.examMode = true; },
         [](Navigator& n) { n.label5Click(); },
         {kStop},
         -1,
         ""},
        {"back, page script",
         [](ShowState& s) { s.page.pageScriptRunning = s.show.examMode = true; },
         [](Navigator& n) { n.label5Click(); },
         {},
         -1,
         ""},
        {"back, exam",
         [](ShowState& s) { s.show.examMode = true; },
         [](Navigator& n) { n.label5Click(); },
         {kLocked},
         -1,
         ""},
        {"back not allowed",
         [](ShowState& s) { s.page.backAllowed = false; },
         [](Navigator& n) { n.label5Click(); },
         {kLocked},
         -1,
         ""},
        {"back, gaps",
         [](ShowState& s) { s.page.gapTextOnPage = true; },
         [](Navigator& n) { n.label5Click(); },
         {kLocked},
         -1,
         ""},
        {"back, plotter",
         [](ShowState& s) { s.page.plotterActive = true; },
         [](Navigator& n) { n.label5Click(); },
         {kLocked},
         -1,
         ""},
        {"back, plotter with free navigation",
         [](ShowState& s) { s.page.plotterActive = s.page.freeNavigation = true; },
         [](Navigator& n) { n.label5Click(); },
         {},
         1,
         ""},
        {"back on QUADRIX page 1",
         [](ShowState& s) {
             // Set after the page was shown. A normal step back from index 1 would give 0, so the
             // expected 1 proves that the show stays where it is. The row has to write 1, since -1
             // would compare with 2.
             s.page.quadrixPage = true;
             s.show.pageIndex = 1;
         },
         [](Navigator& n) { n.label5Click(); },
         {},
         1,
         ""},
        // Ctrl+F2 tests exam before the slideshow, and the page script after them
        {"ctrl+f2, exam before slideshow",
         [](ShowState& s) { s.show.slideshowOn = s.show.examMode = true; },
         [](Navigator& n) { key(n, Qt::Key_F2, Qt::ControlModifier); },
         {kLocked},
         -1,
         ""},
        {"ctrl+f2, slideshow before page script",
         [](ShowState& s) { s.show.slideshowOn = s.page.pageScriptRunning = true; },
         [](Navigator& n) { key(n, Qt::Key_F2, Qt::ControlModifier); },
         {kStop},
         -1,
         ""},
        {"ctrl+f2",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F2, Qt::ControlModifier); },
         {},
         1,
         ""},
        // [G] and F9 before the dialog
        {"jump, exam",
         [](ShowState& s) { s.show.examMode = s.show.slideshowOn = true; },
         [](Navigator& n) { n.label26Click(); },
         {examModeMessage()},
         -1,
         ""},
        {"jump, slideshow",
         [](ShowState& s) { s.show.slideshowOn = true; },
         [](Navigator& n) { key(n, Qt::Key_F9); },
         {kStop},
         -1,
         ""},
        {"jump, external page",
         [](ShowState& s) { s.page.externalPage = true; },
         [](Navigator& n) { n.label26Click(); },
         {},
         -1,
         ""},
        {"jump, click test",
         [](ShowState& s) { s.show.kind = ShowKind::ClickQuiz; },
         [](Navigator& n) { n.label26Click(); },
         {kLocked},
         -1,
         ""},
        {"jump, chess replay",
         [](ShowState& s) { s.show.chessMode = s.show.chessReplay = true; },
         [](Navigator& n) { n.label26Click(); },
         {QStringLiteral("LUMAVIS-Funktion gesperrt !")},
         -1,
         ""},
        // [W]
        {"repeat", [](ShowState&) {}, [](Navigator& n) { n.label8Click(); }, {}, -1, ""},
        {"repeat when zoomed only unzooms",
         [](ShowState& s) { s.page.zoomFactor = 1.2, s.show.examMode = true; },
         [](Navigator& n) { n.label8Click(); },
         {},
         -1,
         ""},
        {"repeat, exam",
         [](ShowState& s) { s.show.examMode = s.show.slideshowOn = true; },
         [](Navigator& n) { n.label8Click(); },
         {kLocked},
         -1,
         ""},
        {"repeat, slideshow",
         [](ShowState& s) { s.show.slideshowOn = s.page.clicksUsedUp = true; },
         [](Navigator& n) { n.label8Click(); },
         {kStop},
         -1,
         ""},
        {"repeat, clicks used up",
         [](ShowState& s) { s.page.clicksUsedUp = true; },
         [](Navigator& n) { n.label8Click(); },
         {kLocked},
         -1,
         ""},
        {"repeat, gaps",
         [](ShowState& s) { s.page.gapTextOnPage = true; },
         [](Navigator& n) { n.label8Click(); },
         {kLocked},
         -1,
         ""},
        {"repeat, computing gaps",
         [](ShowState& s) { s.page.gapTextOnPage = s.page.computingGaps = true; },
         [](Navigator& n) { n.label8Click(); },
         {},
         -1,
         ""},
        {"repeat, media picture",
         [](ShowState& s) { s.page.mediaPictureShown = true; },
         [](Navigator& n) { n.label8Click(); },
         {kLocked},
         -1,
         ""},
        {"repeat, media picture from a contents line",
         [](ShowState& s) { s.page.mediaPictureShown = s.page.contentsLineJump = true; },
         [](Navigator& n) { n.label8Click(); },
         {},
         -1,
         ""},
        {"repeat, QUADRIX panel waiting",
         [](ShowState& s) { s.page.quadrixPanelRestorePending = s.show.slideshowOn = true; },
         [](Navigator& n) { n.label8Click(); },
         {},
         -1,
         ""},
        // [T]
        {"text, slideshow",
         [](ShowState& s) { s.show.slideshowOn = true; },
         [](Navigator& n) { n.label12Click(); },
         {kStop},
         -1,
         ""},
        {"text, extra mode",
         [](ShowState& s) { s.page.mode = PageMode::Extra; },
         [](Navigator& n) { n.label12Click(); },
         {kLocked},
         -1,
         ""},
        // [D]
        {"print", [](ShowState&) {}, [](Navigator& n) { n.label6Click(); }, {}, -1, "print"},
        {"print zoomed",
         [](ShowState& s) { s.page.zoomFactor = 1.1, s.show.examMode = true; },
         [](Navigator& n) { n.label6Click(); },
         {},
         -1,
         "!print"},
        {"print, exam",
         [](ShowState& s) { s.show.examMode = s.show.slideshowOn = true; },
         [](Navigator& n) { n.label6Click(); },
         {kLocked},
         -1,
         "!print"},
        {"print, slideshow",
         [](ShowState& s) { s.show.slideshowOn = true, s.run.pictureFormat = 1; },
         [](Navigator& n) { n.label6Click(); },
         {kStop},
         -1,
         "!print"},
        {"print, page script running",
         [](ShowState& s) { s.page.pageScriptRunning = true; },
         [](Navigator& n) { n.label6Click(); },
         {},
         -1,
         "!print"},
        {"print, format",
         [](ShowState& s) { s.run.pictureFormat = 1, s.show.transitionsOn = true; },
         [](Navigator& n) { n.label6Click(); },
         {QStringLiteral("Zuerst Standard-Format setzen ... ")},
         -1,
         ""},
        {"print, transitions",
         [](ShowState& s) { s.show.transitionsOn = true; },
         [](Navigator& n) { n.label6Click(); },
         {QStringLiteral("Zuerst die Blenden ausschalten ... ")},
         -1,
         ""},
        // [~] and F3
        {"slideshow menu",
         [](ShowState&) {},
         [](Navigator& n) { n.label9Click(); },
         {},
         -1,
         "openSlideshowMenu"},
        {"slideshow menu zoomed",
         [](ShowState& s) { s.page.zoomFactor = 1.1; },
         [](Navigator& n) { n.label9Click(); },
         {},
         -1,
         "!openSlideshowMenu"},
        {"slideshow menu, free navigation",
         [](ShowState& s) { s.page.freeNavigation = true; },
         [](Navigator& n) { n.label9Click(); },
         {kLocked},
         -1,
         "!openSlideshowMenu"},
        {"slideshow menu, click test",
         [](ShowState& s) { s.show.kind = ShowKind::ClickQuiz; },
         [](Navigator& n) { n.label9Click(); },
         {kLocked},
         -1,
         ""},
        {"slideshow menu, locked",
         [](ShowState& s) { s.show.settingsLocked = true; },
         [](Navigator& n) { n.label9Click(); },
         {kLocked},
         -1,
         ""},
        {"slideshow menu, locked by the automatic slideshow",
         [](ShowState& s) { s.show.settingsLocked = s.show.autoSlideshow = true; },
         [](Navigator& n) { n.label9Click(); },
         {},
         -1,
         "openSlideshowMenu"},
        {"f3 menu left while off",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F3); },
         {QStringLiteral("Slideshow angehalten .....")},
         -1,
         "openSlideshowMenu"},
        {"f2 dialog",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F2); },
         {},
         -1,
         "chooseAllParameters"},
        {"f2, locked",
         [](ShowState& s) { s.show.settingsLocked = true; },
         [](Navigator& n) { key(n, Qt::Key_F2); },
         {kLocked},
         -1,
         "!chooseAllParameters"},
        {"speed menu without transitions",
         [](ShowState&) {},
         [](Navigator& n) { n.slideshow().menuSpeed(); },
         {QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !")},
         -1,
         "!chooseSpeed"},
        {"speed menu",
         [](ShowState& s) { s.show.transitionsOn = true; },
         [](Navigator& n) { n.slideshow().menuSpeed(); },
         {},
         -1,
         "chooseSpeed"},
        // [V], [M], [Z]
        {"recorder", [](ShowState&) {}, [](Navigator& n) { n.label7Click(); }, {}, -1, "showVoiceRecorder"},
        {"recorder, slideshow",
         [](ShowState& s) { s.show.slideshowOn = true; },
         [](Navigator& n) { n.label7Click(); },
         {kStop},
         -1,
         "!showVoiceRecorder"},
        {"media panel without sound",
         [](ShowState&) {},
         [](Navigator& n) { n.label27Click(); },
         {},
         -1,
         "!toggleMediaPanel"},
        {"media panel with sound",
         [](ShowState& s) { s.page.pageHasSound = true; },
         [](Navigator& n) { n.label27Click(); },
         {},
         -1,
         "toggleMediaPanel"},
        {"media panel, slideshow",
         [](ShowState& s) { s.show.slideshowOn = s.page.pageHasSound = true; },
         [](Navigator& n) { n.label27Click(); },
         {kStop},
         -1,
         "!toggleMediaPanel"},
        {"media panel, external player",
         [](ShowState& s) { s.run.externalPlayer = s.show.slideshowOn = true; },
         [](Navigator& n) { n.label27Click(); },
         {},
         -1,
         ""},
        {"zoom", [](ShowState&) {}, [](Navigator& n) { n.label28Click(); }, {}, -1, "zoom"},
        {"zoom, click page",
         [](ShowState& s) { s.page.graphicClickPage = true; },
         [](Navigator& n) { n.label28Click(); },
         {},
         -1,
         "!zoom"},
        // keys of a picture show
        {"#",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_NumberSign); },
         {},
         -1,
         "toggleBrightnessPanel"},
        {"#, locked",
         [](ShowState& s) { s.show.settingsLocked = true; },
         [](Navigator& n) { key(n, Qt::Key_NumberSign); },
         {kLocked},
         -1,
         ""},
        {"#, format",
         [](ShowState& s) { s.run.pictureFormat = 1; },
         [](Navigator& n) { key(n, Qt::Key_NumberSign); },
         {QStringLiteral("Zuerst Standard-Format setzen ... ")},
         -1,
         "!toggleBrightnessPanel"},
        {"#, transitions",
         [](ShowState& s) { s.show.transitionsOn = s.show.slideshowOn = true; },
         [](Navigator& n) { key(n, Qt::Key_NumberSign); },
         {QStringLiteral("Zuerst die Blenden ausschalten ... ")},
         -1,
         ""},
        {"#, slideshow",
         [](ShowState& s) { s.show.slideshowOn = true; },
         [](Navigator& n) { key(n, Qt::Key_NumberSign); },
         {kStop},
         -1,
         ""},
        {"shift+f1, transitions",
         [](ShowState& s) { s.show.transitionsOn = true; },
         [](Navigator& n) { key(n, Qt::Key_F1, Qt::ShiftModifier); },
         {QStringLiteral("Zuerst Blenden [F2] ausschalten ...")},
         -1,
         ""},
        {"shift+f1, slideshow",
         [](ShowState& s) { s.show.slideshowOn = true; },
         [](Navigator& n) { key(n, Qt::Key_F1, Qt::ShiftModifier); },
         {QStringLiteral("Zuerst die Show mit [~] anhalten ...")},
         -1,
         ""},
        {"f4",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F4); },
         {QStringLiteral("Ab nächstem Bild sind etwaige Untertitel ausgeblendet !")},
         -1,
         ""},
        {"f4 twice",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F4), key(n, Qt::Key_F4); },
         {QStringLiteral("Ab nächstem Bild sind etwaige Untertitel ausgeblendet !"),
          QStringLiteral("Ab nächstem Bild sind etwaige Untertitel eingeblendet !")},
         -1,
         ""},
        {"f4, locked",
         [](ShowState& s) { s.show.settingsLocked = true; },
         [](Navigator& n) { key(n, Qt::Key_F4); },
         {kLocked},
         -1,
         ""},
        {"shift+f4",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F4, Qt::ShiftModifier); },
         {},
         -1,
         "toggleNavigator"},
        {"f5 without background sound",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F5); },
         {},
         -1,
         ""},
        {"f5: the first one switches off",
         [](ShowState& s) { s.show.backSoundPresent = true; },
         [](Navigator& n) { key(n, Qt::Key_F5), key(n, Qt::Key_F5); },
         {QStringLiteral("Etwaige Hintergrundmusik ausgeschaltet !"),
          QStringLiteral("Etwaige Hintergrundmusik eingeschaltet !")},
         -1,
         "stopBackgroundSound"},
        {"f5 with a page sound",
         [](ShowState& s) { s.show.backSoundPresent = s.page.pageHasSound = true; },
         [](Navigator& n) { key(n, Qt::Key_F5); },
         {},
         -1,
         ""},
        {"f8",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F8), key(n, Qt::Key_F8); },
         {QStringLiteral("EXTERNER Mediaplayer eingeschaltet\rnur für Video-Dateien."),
          QStringLiteral("INTERNER Mediaplayer eingeschaltet\rnur für MP3-Dateien und WMV-Dateien.")},
         -1,
         ""},
        {"alt",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_Alt), key(n, Qt::Key_Alt); },
         {QStringLiteral("Originale, interne Videogröße"), QStringLiteral("Alternative, interne Videogröße")},
         -1,
         "setVideoSize 1"},
        {"v",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_V); },
         {QStringLiteral("Interner Videoplayer MIT Rahmen")},
         -1,
         "setVideoFrame 1"},
        {"v in a gap test",
         [](ShowState& s) { s.page.gapTestActive = true; },
         [](Navigator& n) { key(n, Qt::Key_V); },
         {},
         -1,
         ""},
        {"esc", [](ShowState&) {}, [](Navigator& n) { key(n, Qt::Key_Escape); }, {}, 0, "resetToStartScreen"},
        {"esc in a question show",
         [](ShowState& s) { s.show.kind = ShowKind::Question; },
         [](Navigator& n) { key(n, Qt::Key_Escape); },
         {},
         0,
         "resetToStartScreen"},
        {"esc: the next show starts with its own background sound",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_Escape); },
         {},
         0,
         "resetBackgroundSound"},
        {"esc gives the player the alternative video size again",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_Alt), key(n, Qt::Key_Escape); },
         {QStringLiteral("Originale, interne Videogröße")},
         0,
         "setVideoSize 2"},
        {"esc on a QUADRIX script page",
         [](ShowState& s) { s.show.kind = ShowKind::Question, s.page.quadrixScriptPage = true; },
         [](Navigator& n) { key(n, Qt::Key_Escape); },
         {QStringLiteral("Prozess abgebrochen !")},
         -1,
         "!resetToStartScreen"},
        {"ctrl+f3, locked",
         [](ShowState& s) { s.show.settingsLocked = true; },
         [](Navigator& n) { key(n, Qt::Key_F3, Qt::ControlModifier); },
         {kLocked},
         -1,
         "!resetToStartScreen"},
        {"ctrl+h",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_H, Qt::ControlModifier); },
         {},
         -1,
         "setFramed 0"},
        {"ctrl+alt+f1 counts as plain f1",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier); },
         {},
         -1,
         ""},
        {"keys with Ctrl or Shift that the show does not have",
         [](ShowState& s) { s.show.backSoundPresent = true; },
         [](Navigator& n) {
             // In the rows above the plain keys F4, F5, F8 and V each bring up a box, so the empty
             // message list proves that the modifier keeps them from counting as the plain key.
             // The background sound is switched on in the setup because F5 without one stays
             // silent anyway and would prove nothing.
             key(n, Qt::Key_F4, Qt::ControlModifier), key(n, Qt::Key_F5, Qt::ShiftModifier);
             key(n, Qt::Key_F8, Qt::ControlModifier), key(n, Qt::Key_V, Qt::ShiftModifier);
             // Plain Escape resets to the start screen; with Shift it must not, which the "!"
             // action of this row checks.
             key(n, Qt::Key_Escape, Qt::ShiftModifier);
         },
         {},
         -1,
         "!resetToStartScreen"},
        {"shift+f6 is no key of the show",
         [](ShowState&) {},
         [](Navigator& n) { key(n, Qt::Key_F6, Qt::ShiftModifier); },
         {},
         -1,
         "!startVolumeControl"},
        {"ctrl+f6 in a question show",
         [](ShowState& s) { s.show.kind = ShowKind::Question; },
         [](Navigator& n) { key(n, Qt::Key_F6, Qt::ControlModifier); },
         {},
         -1,
         "!startVolumeControl"},
        {"ctrl+f9 is no jump",
         [](ShowState& s) { s.show.examMode = true; },
         [](Navigator& n) { key(n, Qt::Key_F9, Qt::ControlModifier); },
         {},
         -1,
         ""},
        // other kinds of show
        {"chess keys",
         [](ShowState& s) { s.show.chessMode = true; },
         [](Navigator& n) { key(n, Qt::Key_F4), key(n, Qt::Key_F2); },
         {},
         -1,
         "chessKey 16777265"},
        {"question show keys",
         [](ShowState& s) { s.show.kind = ShowKind::Question; },
         [](Navigator& n) {
             // Three keys but only two boxes: F4, which announces the subtitles in a picture show,
             // adds nothing here. The font size boxes come from F10 without and with Ctrl, in this
             // order.
             key(n, Qt::Key_F4), key(n, Qt::Key_F10), key(n, Qt::Key_F10, Qt::ControlModifier);
         },
         {QStringLiteral("Grafik-Fontsize normal !"), QStringLiteral("Grafik-Fontsize größer !")},
         -1,
         ""},
        {"no show running",
         [](ShowState& s) { s.show.showRunning = false; },
         [](Navigator& n) { key(n, Qt::Key_F4), key(n, Qt::Key_F8); },
         {},
         -1,
         ""},
    };
}

// The test name of a row: its words in camel case ("#" as "Hash").
std::string guardCaseName(const testing::TestParamInfo<GuardCase>& info) {
    // GoogleTest accepts only letters, digits and underscores in these names and wants each one
    // only once. "back, exam" becomes BackExam and "ctrl+f1 like next" becomes CtrlF1LikeNext. Two
    // rows that differ only in punctuation or in the case of letters would collide.
    std::string name;
    // Starts as true so that the first letter is a capital too.
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        // Needs its own word, since dropping it like other punctuation would leave the row "#"
        // with an empty name. The next letter starts a new word: "#, locked" gives HashLocked.
        if (*c == '#') {
            name += "Hash";
            upper = true;
        } else if (std::isalnum(static_cast<unsigned char>(*c))) {
            // The casts matter because toupper and isalnum are undefined for negative values,
            // which a plain char can hold. A digit passes through toupper unchanged but still uses
            // up the capital, so a letter right after it stays as written.
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            // The character itself is dropped. A run such as ", " just sets the flag twice and
            // still starts a single new word.
            upper = true;
        }
    }
    return name;
}

} // namespace

// Carries only the row as its parameter. The rig is built in the test body, so nothing is shared
// between rows.
class NavigationGuard : public testing::TestWithParam<GuardCase> {};

// The order is fixed: the show must be standing on page 3 with empty records before the setup
// changes its state, and the answers must be in place before the command runs.
TEST_P(NavigationGuard, AnswersInItsOrder) {
    const GuardCase& c = GetParam();
    auto rig = pictureShow();
    c.setup(rig->state);
    // The only row that gets an input answer. It is picked out by a part of its name, so renaming
    // the row would take the answer away from it.
    if (QByteArray(c.name).contains("ctrl+alt+f1")) rig->dialogs.setAnswers({QStringLiteral("ESC")});
    c.command(rig->navigator);
    // Compares the complete list, so a missing, an additional or a swapped box fails the row.
    EXPECT_EQ(rig->dialogs.messages(), c.messages) << c.name;
    // Compares the whole name, so only the row called exactly "esc" skips the index. Others, such
    // as "esc in a question show", are still checked.
    if (QByteArray(c.name) != "esc") {
        // A negative value stands for index 2, where pictureShow() leaves the show. A setup that
        // moves the index itself must therefore write the expected one out.
        EXPECT_EQ(rig->state.show.pageIndex, c.pageIndexAfter < 0 ? 2 : c.pageIndexAfter) << c.name;
    }
    const QString action = QString::fromUtf8(c.action);
    // The "!" is cut off before the lookup: "!zoom" passes only if "zoom" was not recorded. An
    // empty action takes neither branch and checks nothing.
    if (action.startsWith(QLatin1Char('!'))) {
        EXPECT_FALSE(rig->actions.has(action.mid(1))) << c.name;
    } else if (!action.isEmpty()) {
        // On failure the recorded calls are printed, which shows at once whether nothing was asked
        // for or something else was.
        EXPECT_TRUE(rig->actions.has(action))
            << c.name << ": " << rig->actions.calls.join(", ").toStdString();
    }
}

// Turns each row into a test of its own, for example
// Navigation/NavigationGuard.AnswersInItsOrder/BackExam, so a single row can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Navigation, NavigationGuard, testing::ValuesIn(guardCases()), guardCaseName);

// Indices count from 0, so with five pages the last one is 4. Both directions are tried on the
// same rig, one right after the other.
TEST(Navigation, PagingWrapsAtBothEnds) {
    auto rig = pictureShow();
    rig->state.show.pageIndex = 4;
    rig->navigator.label4Click();
    EXPECT_EQ(rig->state.show.pageIndex, 0); // [>] on the last page: page 1
    rig->navigator.label5Click();
    EXPECT_EQ(rig->state.show.pageIndex, 4); // [<] on the first page: the last one
    // The counter on the stage is made from the page number, which counts from 1. It shows that
    // the display went along and not just the index.
    EXPECT_EQ(rig->display.stage().counter, QStringLiteral("5/5"));
    // The same start as for the wrap above, but now with free navigation set and with the step
    // called directly instead of through the label. The result is 1 and not 4.
    rig->state.show.pageIndex = 0;
    rig->state.page.freeNavigation = true;
    rig->navigator.steps().previousPage();
    EXPECT_EQ(rig->state.show.pageIndex, 1); // with free navigation below 0 is index 1
}

// [T] works as a switch: the first click opens the text, the second closes it, and the state flag
// and the visible overlay are checked separately because they are kept in different objects.
TEST(Navigation, PagingHidesTheTextOverlayOnNormalPages) {
    auto rig = pictureShow();
    rig->navigator.label12Click(); // b3.txt
    EXPECT_TRUE(rig->state.page.textShown);
    EXPECT_TRUE(rig->display.stage().overlayVisible);
    rig->navigator.label12Click();
    EXPECT_FALSE(rig->display.stage().overlayVisible);
    // Opens the text once more. Without this click the overlay would already be hidden, and the
    // checks after paging would pass even if paging did nothing to it.
    rig->navigator.label12Click();
    rig->navigator.label4Click();
    EXPECT_FALSE(rig->state.page.textShown);
    EXPECT_FALSE(rig->display.stage().overlayVisible);
}

// Plays three separate shows: one started from a pack and paged past its end, one whose extraction
// folder is the start folder itself, and one without a pack that steps back from its last page.
TEST(Navigation, ClickTestEndsPastItsLastPageAndCleansUp) {
    ShowRig rig;
    const QString extraction = rig.folder + QStringLiteral("/SHOW");
    ASSERT_TRUE(QDir().mkpath(extraction));
    // Puts an empty file into the folder, so the cleanup has to remove contents as well as the
    // directory. The temporary QFile closes it again at the end of the statement.
    QFile(extraction + QStringLiteral("/a.jpg")).open(QIODevice::WriteOnly);
    rig.state.run.extractionFolder = extraction;
    rig.state.run.startedFromPack = true;
    // Has to exist before start(), after which the show reports itself as a click quiz.
    rig.write(QStringLiteral("search.txt"), "#1\r\nx\r\n");
    rig.writePicture(QStringLiteral("a.jpg"), 100, 100);
    // The same picture may be listed repeatedly; each entry counts as a page of its own, which
    // gives three pages with indices 0 to 2.
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_TRUE(rig.state.show.clickQuizShow());
    rig.navigator.label4Click();
    // The first click only leads to index 1. The flag is raised by the second one, on arrival at
    // index 2, and not by the attempt to go further.
    EXPECT_FALSE(rig.state.show.lastPageReached);
    rig.navigator.label4Click();
    EXPECT_TRUE(rig.state.show.lastPageReached);
    EXPECT_EQ(rig.state.show.pageIndex, 2);
    // A picture show would wrap to page 1 here. The click quiz instead shows the result, returns
    // to the start screen, and ends the program because it was started from a pack.
    rig.navigator.label4Click(); // past the last page
    EXPECT_TRUE(rig.actions.has(QStringLiteral("showTestResult")));
    EXPECT_TRUE(rig.actions.has(QStringLiteral("resetToStartScreen")));
    EXPECT_TRUE(rig.actions.has(QStringLiteral("endProgram")));
    EXPECT_FALSE(QFileInfo::exists(extraction));
    EXPECT_FALSE(rig.state.show.showRunning);

    // An extraction folder that names the start folder is never emptied.
    ShowRig own;
    // Stands for a file that belongs to the user. It must outlive the end of the show although
    // startedFromPack is set and the extraction folder is named.
    own.write(QStringLiteral("eigene.txt"), "Notizen");
    own.write(QStringLiteral("search.txt"), "#1\r\n");
    own.state.run.extractionFolder = own.folder;
    own.state.run.startedFromPack = true;
    ASSERT_TRUE(own.start({QStringLiteral("a.jpg")}));
    // Label10 is the [E] label of the navigator. The program still ends, so only the emptying of
    // the folder is left out.
    own.navigator.label10Click();
    EXPECT_TRUE(own.actions.has(QStringLiteral("endProgram")));
    EXPECT_TRUE(QFileInfo::exists(own.folder + QStringLiteral("/eigene.txt")));

    // Stepping back after the last page was reached ends it too.
    ShowRig again;
    again.write(QStringLiteral("search.txt"), "#1\r\n");
    ASSERT_TRUE(again.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg")}));
    // With two pages a single step already arrives at the last index, 1, and raises the flag that
    // the following step back depends on.
    again.navigator.steps().nextPage();
    EXPECT_TRUE(again.state.show.lastPageReached);
    again.navigator.steps().previousPage();
    EXPECT_TRUE(again.actions.has(QStringLiteral("showTestResult")));
    EXPECT_FALSE(again.actions.has(QStringLiteral("endProgram"))); // not extracted: the start screen stays
}

TEST(Navigation, JumpDialogPromptAndBothAnswerRules) {
    // The two ways to jump treat bad input differently. [G] brings it into the range 1 to 5, so
    // "0" and "Text" lead to page 1 and "99" to page 5. F9 ignores such input and stays on page 3.
    // "ESC" leaves both where they are.
    struct Case {
        const char* answer;
        int afterG;  // page number after [G]
        int afterF9; // after F9 (from page 3)
    } cases[] = {{"4", 4, 4}, {"0", 1, 3}, {"Text", 1, 3}, {"99", 5, 3}, {"5", 5, 5}, {"ESC", 3, 3}};
    for (const Case& c : cases) {
        auto rig = pictureShow();
        rig->dialogs.setAnswers({QString::fromUtf8(c.answer)});
        rig->navigator.label26Click();
        EXPECT_EQ(rig->state.show.pageIndex + 1, c.afterG) << c.answer;
        // An ASSERT, because the first record is read right after it. It also shows that bad input
        // brings up no second dialog.
        ASSERT_EQ(rig->dialogs.records().size(), 1u);
        const auto& r = rig->dialogs.records()[0];
        // Caption and prompt describe the page where the show stood before the jump: file, page
        // number and picture size all come from pictureShow().
        EXPECT_EQ(r.caption, QStringLiteral("b3.jpg"));
        EXPECT_EQ(r.text,
                  QStringLiteral("Nummer (3),  Abmessungen (200 x 100)\rSprung zur Bildnummer 1 bis 5\r "));

        // A second rig, since the first one has already jumped and its answer is used up.
        auto f9 = pictureShow();
        f9->dialogs.setAnswers({QString::fromUtf8(c.answer)});
        f9->navigator.formKeyUp(Qt::Key_F9, Qt::NoModifier);
        EXPECT_EQ(f9->state.show.pageIndex + 1, c.afterF9) << c.answer;
    }
}

TEST(Navigation, JumpBeforeAnyPictureNamesNoSize) {
    // A show that starts with a drawn title page has decoded no picture yet.
    ShowRig rig;
    // This is the picture of page 2 and is not shown yet, so its 120 x 80 must not turn up in the
    // prompt of page 1.
    rig.writePicture(QStringLiteral("a.jpg"), 120, 80);
    ASSERT_TRUE(rig.start({QStringLiteral("titel1.jpg"), QStringLiteral("a.jpg")}));
    rig.dialogs.setAnswers({QStringLiteral("1")});
    rig.navigator.label26Click();
    // back() on an empty list is undefined, so the test stops here if no dialog came up.
    ASSERT_FALSE(rig.dialogs.records().empty());
    EXPECT_EQ(rig.dialogs.records().back().text,
              QStringLiteral("Nummer (1),  Abmessungen (0 x 0)\rSprung zur Bildnummer 1 bis 2\r "));
}

TEST(Navigation, JumpInAQuestionShowStartsFromTheSecondPage) {
    ShowRig rig;
    // The text file must be written before start(), since its presence makes this a question show.
    // The "~" in it is what permits going back, as the check of backAllowed shows.
    rig.writeText(QStringLiteral("asktext.rtf"), QStringLiteral("{\\rtf1 #1 Frage ~\\par #0}"));
    rig.writePicture(QStringLiteral("a.jpg"), 120, 80);
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg"),
                           QStringLiteral("a.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_TRUE(rig.state.show.askShow());
    EXPECT_TRUE(rig.state.page.backAllowed); // "~" in the question text
    rig.state.page.mode = PageMode::Extra;   // on question pages backAllowed survives the jump
    // One above the upper limit of 4 that the prompt names. The jump is not refused but ends on
    // page 4, which is index 3.
    rig.dialogs.setAnswers({QStringLiteral("5")});
    rig.navigator.label26Click();
    const auto& r = rig.dialogs.records().back();
    EXPECT_EQ(r.text,
              QStringLiteral("Nummer (2),  Abmessungen (120 x 80)\rSprung zur Bildnummer 2 bis 4\r "));
    // Only the prompt itself was recorded, so the answer beyond the limit was corrected without a
    // further box.
    EXPECT_EQ(rig.dialogs.records().size(), 1u);
    // The last page becomes the one before it; the show is in extra mode there.
    EXPECT_EQ(rig.state.show.pageIndex, 3);
    // With index 3 the jump sets the counter to 2 and building the page raises it to 3.
    EXPECT_EQ(rig.state.page.quadrixPageCounter, 3); // counter = index - 1, then the page build counts it
    EXPECT_FALSE(rig.state.page.normalMode());
}

TEST(Navigation, HelpTextOfTheKindOfShow) {
    auto rig = pictureShow();
    rig->navigator.label23Click();
    EXPECT_EQ(rig->dialogs.messages(), QStringList{pictureShowHelpText()});
    rig->dialogs.clear();
    // The kind is changed while the show runs, so the help text must be picked at the moment of
    // the click and not when the show starts.
    rig->state.show.kind = ShowKind::Question;
    rig->navigator.label23Click();
    EXPECT_EQ(rig->dialogs.messages(), QStringList{questionShowHelpText()});
}

// The timer handler is called by hand, so the test does not wait for real time and each call
// stands for one elapsed interval.
TEST(Navigation, SlideshowTimerStepsAndWaitsForSounds) {
    auto rig = pictureShow();
    rig->dialogs.setAnswers({QStringLiteral("12")}); // not 3..10: 5 seconds
    rig->navigator.slideshow().menuSlideshowOn();
    EXPECT_TRUE(rig->state.show.slideshowOn);
    // The input is in seconds and the state in milliseconds. The fallback of 5 seconds is
    // therefore 5000, and the refused 12 leaves no trace.
    EXPECT_EQ(rig->state.show.slideIntervalMs, 5000);
    EXPECT_TRUE(rig->display.stage().timerOn);
    EXPECT_TRUE(rig->actions.has(QStringLiteral("setTopMost 0")));
    rig->navigator.slideshow().timer1Timer();
    EXPECT_EQ(rig->state.show.pageIndex, 3);
    // Both are needed to hold the page: it has a sound of its own, and something is still playing.
    // The flag stays set below, so it is the end of playing alone that lets the show move on.
    rig->state.page.pageHasSound = true;
    rig->actions.playing = true;
    rig->navigator.slideshow().timer1Timer(); // the page's own sound still plays
    EXPECT_EQ(rig->state.show.pageIndex, 3);
    rig->actions.playing = false;
    // Ticks during the sound are not made up for later. One tick after it moves the show by one
    // page, from index 3 to 4.
    rig->navigator.slideshow().timer1Timer();
    EXPECT_EQ(rig->state.show.pageIndex, 4);
    rig->navigator.slideshow().menuSlideshowOff();
    EXPECT_FALSE(rig->state.show.slideshowOn);
    EXPECT_FALSE(rig->display.stage().timerOn);
    // The whole list holds just the message for switching off, so switching on showed no message
    // box; the question for the interval is not counted among the messages.
    EXPECT_EQ(rig->dialogs.messages(), QStringList{QStringLiteral("Slideshow angehalten .....")});
}

TEST(Navigation, PresentationTimeKeepsTheCurrentTimeOnEsc) {
    auto rig = pictureShow();
    // Each call takes the next answer. "7" sets 7000 ms, "ESC" keeps it, and "x" is no number and
    // falls back to 5000 ms instead of keeping the 7000.
    rig->dialogs.setAnswers({QStringLiteral("7"), QStringLiteral("ESC"), QStringLiteral("x")});
    for (int expected : {7000, 7000, 5000}) {
        rig->navigator.slideshow().choosePresentationTime();
        EXPECT_EQ(rig->state.show.slideIntervalMs, expected);
    }
}

TEST(Navigation, NavigatorLabelsCaptionsAndToolTips) {
    // Checks the order of the labels and not just their contents: first, third and last place are
    // fixed, so inserting a label near the front fails here.
    const auto& labels = navigatorLabels();
    EXPECT_STREQ(labels.front().name, "Label26");
    EXPECT_EQ(labels.front().toolTip, QStringLiteral("Zu einer Bildseite gehen"));
    EXPECT_STREQ(labels[2].name, "Label5");
    EXPECT_EQ(labels[2].toolTip, QStringLiteral("Eine Bildseite rückwärts"));
    EXPECT_STREQ(labels.back().name, "Label10");
    EXPECT_EQ(labels.back().caption, QStringLiteral("[E]"));
}

TEST(Navigation, QuestionTextSizeChangesEveryCharacterWithinItsRange) {
    ShowRig rig;
    // RTF gives font sizes in half points, so fs24 is 12 points and fs40 is 20. With "+2" they
    // become 14 and 22: the change is added to each size, and the text is not set to one common
    // size.
    rig.write(QStringLiteral("asktext.rtf"), "{\\rtf1 {\\fs24 klein}{\\fs40 gross}}");
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg")}));
    auto sizeOf = [&rig](const QString& word) {
        QTextCursor c = rig.content.askText.find(word);
        // A cursor reports the format of the character before it. One place after the start of the
        // word that is its first letter, whereas at the start it would be the character in front
        // of the word.
        c.setPosition(c.selectionStart() + 1);
        return c.charFormat().fontPointSize();
    };
    // One answer for each of the three Ctrl+F11 presses below: a valid one, one out of range and
    // an empty one.
    rig.dialogs.setAnswers({QStringLiteral("+2"), QStringLiteral("9"), QString()});
    rig.navigator.formKeyUp(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(rig.dialogs.records().back().caption, QStringLiteral("Schriftgrößen-Änderung"));
    EXPECT_DOUBLE_EQ(sizeOf(QStringLiteral("klein")), 14.0);
    EXPECT_DOUBLE_EQ(sizeOf(QStringLiteral("gross")), 22.0);
    rig.navigator.formKeyUp(Qt::Key_F11, Qt::ControlModifier); // outside -6 ... +6: no change
    rig.navigator.formKeyUp(Qt::Key_F11, Qt::ControlModifier); // empty: no change
    EXPECT_DOUBLE_EQ(sizeOf(QStringLiteral("klein")), 14.0);
    // The change is not kept as a running value. The +2 stays in the characters of the text, while
    // the stored number reads 0 at the end.
    EXPECT_EQ(rig.state.run.textSizeChange, 0);
}

// The switch happens on the first [>] of a question show started from a pack. The flag that
// records it belongs to the run state, which outlives a second start() on the same rig, so one rig
// must serve for both shows.
TEST(Navigation, NextSwitchesAQuestionShowIntoExtraModeOncePerProgramRun) {
    ShowRig rig;
    rig.write(QStringLiteral("asktext.rtf"), "{\\rtf1 #1 Frage ~\\par #0}");
    rig.writePicture(QStringLiteral("a.jpg"), 120, 80);
    rig.state.run.startedFromPack = true;
    const QStringList pages(5, QStringLiteral("a.jpg"));
    ASSERT_TRUE(rig.start(pages));
    rig.navigator.label4Click();
    EXPECT_EQ(rig.state.show.pageIndex, 1);
    // The one click does two things: it goes from index 0 to 1 and takes the show out of normal
    // mode, and the page is then built as a question page.
    EXPECT_FALSE(rig.state.page.normalMode());
    EXPECT_TRUE(rig.state.run.extraSwitchDone);
    EXPECT_EQ(rig.state.page.quadrixPageCounter, 1);
    EXPECT_TRUE(rig.actions.has(QStringLiteral("buildQuestionPage")));

    // A second show in the same program run pages normally.
    rig.state.run.startedFromPack = true;
    ASSERT_TRUE(rig.start(pages));
    rig.navigator.label4Click();
    EXPECT_EQ(rig.state.show.pageIndex, 1);
    EXPECT_TRUE(rig.state.page.normalMode());
}
