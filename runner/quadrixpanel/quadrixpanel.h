#pragma once
// The embedded QUADRIX panel of a "$" page: the overlay becomes a small
// editor whose keys (RichEdit2KeyUp) evaluate a line, run the script, load,
// save, show the help and the demo scripts. QUADRIX itself is the work area's:
// the panel copies its text into the session's script text, calls the line
// evaluator or the script runner there and takes the text back.

#include "quadrix/session.h"
#include "runner/quadrixpanel/panelfiles.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <functional>
#include <optional>
#include <vector>

namespace runner::quadrixpanel {

// What the show window does around the panel on the panel's behalf.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    virtual void clearGraphic() = 0;   // the media picture panel's picture white
    virtual void clearGapFields() = 0; // F10 runs without the page's gap fields
    // The view changed while a key is still at work (F10 before its run and
    // before its message): the window shows it now, so the run and the message
    // stand over the drawing alone.
    virtual void viewChanged() {}
};

// What the window shows, as plain values it applies after every key.
struct PanelView {
    bool editable = false;
    bool panelVisible = true;
    bool graphicVisible = true;  // F4
    bool graphicCentred = false; // during an F10 run: centred 20 pixels below the overlay's top;
                                 // the sink of a MirrorToShow in that run reads it
    bool helpVisible = false;    // Memo7, F5
    int caretLine = 0;           // the window sets it before a key; the panel after
    bool focusRequested = false; // the window gives the panel the focus and clears this
};

enum class PanelKey { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, ShiftF11 };

// One row of the key table: the key, whether Shift is part of it, its action.
struct PanelKeyBinding {
    const char* name;
    PanelKey key;
    void (*action)(class QuadrixPanel&);
};
const std::vector<PanelKeyBinding>& panelKeyBindings();

// The demo script number n (1 .. 30) as plain text; nullopt when missing.
using DemoScriptSource = std::function<std::optional<QString>(int n)>;
// The program's demo scripts, compiled in as UTF-8 resources ":/demoscripts/10nn.txt".
std::optional<QString> resourceDemoScript(int n);

class QuadrixPanel {
public:
    QuadrixPanel(quadrix::Session& session, PanelHost& host);

    QTextDocument& document() { return m_document; }
    PanelView& view() { return m_view; }
    PanelFiles& files() { return m_files; }
    bool restorePending() const { return m_restorePending; }
    void setDemoScripts(DemoScriptSource source) { m_demoScripts = std::move(source); }
    void setHelpLines(const QStringList& lines) { m_helpLines = lines; } // Memo7

    // A new "$" page: the overlay's text without its "$" line, editable.
    void startPage(const QString& text);

    // RichEdit2KeyUp with a Qt key and modifiers; false when the key is none of the panel's.
    bool keyUp(int qtKey, Qt::KeyboardModifiers modifiers);
    void press(PanelKey key);
    // [W] while a restore is pending; false when there is nothing to restore.
    bool restore();

    // The panel's text as lines, and replacing it by lines (in the panel's font).
    QStringList lines() const;
    void setLines(const QStringList& lines);

    // The actions of the keys.
    void evaluateCaretLine();  // F1
    void clearAfterQuestion(); // F2
    void compress();           // F3
    void toggleGraphic();      // F4
    void toggleHelp();         // F5
    void printHelp();          // F6
    void save();               // F7
    void load();               // F8
    void chooseDemoScript();   // F9
    void runAlternative();     // F10
    void runDirect();          // F11
    void loadStartScript();    // Shift+F11

private:
    void panelFormat();
    void compressText();
    void hideAndClearGraphic();
    void trimLines();
    void runScript();

    quadrix::Session& m_session;
    PanelHost& m_host;
    QTextDocument m_document;
    PanelView m_view;
    PanelFiles m_files;
    DemoScriptSource m_demoScripts = resourceDemoScript;
    QStringList m_helpLines;
    QStringList m_keptText;
    bool m_restorePending = false;
};

} // namespace runner::quadrixpanel
