#pragma once
// Runs a page's directive or its section of script.txt over the page
// picture after the page is built: texts in boxes, lines dot by dot,
// rectangles, colour and contrast effects, a mosaic, zooms, an inserted
// picture, a new background sound and the waiting time between them.
// While it runs, `pageScriptRunning` is set so that paging is ignored; its
// waits keep the window painting and end at Esc.

#include "runner/pagescript/directive.h"
#include "runner/pagescript/escwait.h"
#include "runner/pagescript/pagescriptport.h"
#include "runner/pagescript/pagestage.h"
#include "runner/showfiles.h"
#include "system/keystate.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <random>

namespace runner::pagescript {

// What the page script keeps. `directiveDelayMs` lives for the program run
// (only "time" changes it, later shows keep it); the flags tell the page
// display what the last run did.
struct PageScriptState {
    int directiveDelayMs = 1000;
    bool pageScriptRunning = false;
    bool nextPictureWithoutTransition = false; // set while transitions are on
    bool timer1SwitchedOff = false;            // the slideshow's Timer1; showPage switches it on again
};

// What the page is: read at every run.
struct PageContext {
    bool chessShow = false;     // "pip" does not wait directiveDelay
    bool fitToScreen = false;   // "blob" halves its count
    bool slideshowOn = false;   // Timer1 is switched off for the run
    bool transitionsOn = false; // the next picture comes without transition
    int zoomTimeMs = 10;        // Shift+F11: per "izoom" step; a tenth of it per "zoom" step
    QColor brush = Qt::white;   // the canvas brush a zoom out shows around the picture
};

// The section of page n (1-based) in script.txt as directive lines: the text
// after "#n" up to the next "#", without the rest of the marker line. "#1"
// never finds "#12": the marker must not go on with a digit. nullopt when
// the page has no section.
std::optional<QStringList> scriptSectionLines(const QString& scriptText, int pageNumber);

class PageScriptRunner {
public:
    PageScriptRunner(PageScriptState& state, PageStage& stage, PageSound& sound, const ShowFiles& files,
                     platform::KeyState& keys);

    // `fields`: the page name or subtitle, the directive name, its arguments.
    void runPageDirective(const QStringList& fields, const PageContext& page);
    // The page's section of script.txt, line by line.
    void runPageScript(const QString& scriptText, int pageNumber, const QString& pageName,
                       const PageContext& page);

    // What the page display hands over (PageScriptPort): the section of
    // script.txt for "anim", otherwise the directive with the page name in front.
    void runRequest(const PageDirective& request, const QString& pageName, const QString& scriptText,
                    const PageContext& page);

    // The flag the guards of the show read, kept equal to state.pageScriptRunning.
    void mirrorRunningFlag(bool* flag) { m_runningMirror = flag; }
    // Random numbers of "blob"; tests fix the seed.
    void seed(unsigned value) { m_random.seed(value); }
    EscWait& waiter() { return m_wait; }

private:
    class Running;
    void execute(const QStringList& fields, const PageContext& page);
    void run(const Directive& d, const PageContext& page);
    void showFrame(const QImage& picture);

    void img(const Directive& d);
    void text(const Directive& d);
    void line(const Directive& d);
    void rect(const Directive& d);
    void izoom(const Directive& d, const PageContext& page);
    void pip(const Directive& d);
    void blob(const Directive& d, const PageContext& page);
    void zoom(const Directive& d, const PageContext& page);
    void sc(const Directive& d);

    PageScriptState& m_state;
    PageStage& m_stage;
    PageSound& m_sound;
    const ShowFiles& m_files;
    EscWait m_wait;
    bool* m_runningMirror = nullptr;
    int m_depth = 0;
    std::mt19937 m_random{std::random_device{}()};
};

// Colours 0 black, 1 yellow, 2 red; anything else black.
QColor directiveColour(int code);

} // namespace runner::pagescript
