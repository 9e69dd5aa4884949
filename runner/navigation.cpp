/*
 * Ties the navigator's clickable labels to their actions and decides, from the show's mode and the
 * page's state, whether a click may act. Except for [E], each handler has a branch that passes the
 * click to the chess port under its label name. Otherwise the handlers check their conditions in
 * turn and hand over to the page steps, the key handling, the slideshow or a port. The first
 * condition that holds decides whether the click is dropped silently or answered with a message,
 * so the order of the checks matters.
 */
#include "runner/navigation.h"

#include "runner/helptexts.h"

namespace runner {

// The table is built at the first call and then shared. Each row joins a label name, caption, hint
// and member function, which needs a Navigator to be called on. The array size is fixed at 12: a
// row too many does not compile, a missing one leaves an empty entry at the end.
const std::array<NavigatorLabel, 12>& navigatorLabels() {
    static const std::array<NavigatorLabel, 12> labels{{
        {"Label26", QStringLiteral("[G]"), QStringLiteral("Zu einer Bildseite gehen"),
         &Navigator::label26Click},
        {"Label4", QStringLiteral("[>]"), QStringLiteral("Eine Bildseite vorwärts"), &Navigator::label4Click},
        {"Label5", QStringLiteral("[<]"), QStringLiteral("Eine Bildseite rückwärts"),
         &Navigator::label5Click},
        {"Label23", QStringLiteral("[?]"), QStringLiteral("Hilfstext"), &Navigator::label23Click},
        {"Label12", QStringLiteral("[T]"), QStringLiteral("Text ein/aus"), &Navigator::label12Click},
        {"Label6", QStringLiteral("[D]"), QStringLiteral("Bild/Text drucken"), &Navigator::label6Click},
        {"Label9", QStringLiteral("[~]"), QStringLiteral("Slideshow ein/aus"), &Navigator::label9Click},
        {"Label27", QStringLiteral("[M]"), QStringLiteral("Media Player"), &Navigator::label27Click},
        {"Label7", QStringLiteral("[V]"), QStringLiteral("Voice Recorder"), &Navigator::label7Click},
        {"Label8", QStringLiteral("[W]"), QStringLiteral("Bildseite wiederholen"), &Navigator::label8Click},
        {"Label28", QStringLiteral("[Z]"), QStringLiteral("Bildseite zoomen"), &Navigator::label28Click},
        {"Label10", QStringLiteral("[E]"), QStringLiteral("Ende der Show"), &Navigator::label10Click},
    }};
    return labels;
}

// m_keys is handed m_steps, m_slideshow and m_memory. Members are constructed in the order of
// their declaration, not of this list, so those three belong ahead of m_keys in the class.
Navigator::Navigator(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
                     platform::Dialogs& dialogs)
    : m_state(state), m_display(display), m_ports(ports), m_dialogs(dialogs),
      m_steps(state, content, display, ports, dialogs, m_memory), m_slideshow(state, display, ports, dialogs),
      m_keys(state, content, display, ports, dialogs, m_steps, m_slideshow, m_memory) {
}

void Navigator::say(const QString& message) {
    m_dialogs.message(message);
}

void Navigator::formKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    m_keys.keyUp(key, modifiers);
}

// ---- labels ----

void Navigator::label4Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label4"));
        return;
    }
    // showRunning is read after the step, so a show no longer running by then gets no switch.
    if (!m_steps.stepForward() || !m_state.show.showRunning) return;
    m_steps.switchAfterForward();
}

// The replay check comes first: with both chess flags set, the click gives the message and does
// not reach the chess port.
void Navigator::label5Click() {
    if (m_state.show.chessReplay) {
        say(text::chessLocked());
        return;
    }
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label5"));
        return;
    }
    m_steps.stepBack(false);
}

void Navigator::label26Click() {
    if (m_state.show.chessReplay) {
        say(text::chessLocked());
        return;
    }
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label26"));
        return;
    }
    // An open info text is closed before the jump starts.
    m_steps.closeInfoText();
    m_steps.jumpToPage(false);
}

// The Quadrix panel comes before the check for a running show, so its key help can be had without
// one. The old help is hidden first, then the key help is shown.
void Navigator::label23Click() {
    if (m_state.page.quadrixPanel) {
        m_ports.quadrixPanel.hideQuadrixHelp();
        m_ports.quadrixPanel.showQuadrixKeyHelp();
        return;
    }
    if (!m_state.show.showRunning) return;
    if (m_state.show.chessMode) return m_ports.chess.chessLabel(QStringLiteral("Label23"));
    say(m_state.show.askShow() ? questionShowHelpText() : pictureShowHelpText());
}

void Navigator::label12Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label12"));
        return;
    }
    // On these pages the click switches the media picture instead of the text. Hiding it notes the
    // page index, and only a click on that same page brings it back: hidden on index 5, it returns
    // on 5, while a click on 6 does nothing. The return sets the note to -1.
    if (m_state.page.quadrixScriptPage || m_state.page.gapTestActive) {
        if (m_state.page.mediaPictureShown) {
            m_state.page.mediaPictureShown = false;
            m_ports.media.hideMediaPicture();
            m_memory.mediaPictureHiddenOnPage = m_state.show.pageIndex;
        } else if (m_memory.mediaPictureHiddenOnPage == m_state.show.pageIndex) {
            m_state.page.mediaPictureShown = true;
            m_ports.media.showMediaPicture();
            m_memory.mediaPictureHiddenOnPage = -1;
        }
        return;
    }
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (!m_state.page.normalMode()) return say(text::locked());
    if (m_state.page.pageScriptRunning || m_state.page.externalPage || m_display.currentIsTitle() ||
        m_display.currentFileMissing())
        return;
    m_state.page.textShown = !m_state.page.textShown;
    // Gaps are searched only once the text overlay is up.
    if (m_state.page.textShown) {
        m_display.showTextOverlay();
        m_ports.testMode.searchGaps();
    } else {
        m_display.hideTextOverlay();
    }
    // The info text follows its own flag, not textShown. If the text is on and the info text off,
    // one click swaps them.
    if (!m_state.page.infoTextShown) {
        // Without an info text the flag is still set, so that the next click takes the other
        // branch and the two keep alternating.
        if (m_state.show.infoTextPresent)
            m_display.showInfoText();
        else
            m_state.page.infoTextShown = true;
    } else {
        m_state.page.infoTextShown = false;
        if (m_state.show.infoTextPresent) m_display.hideInfoText();
    }
    // Comes last, so that a zoomed page is rebuilt with both flags already changed.
    if (zoomed()) m_display.rebuildPage();
}

// Printing needs an unzoomed page outside exam mode, no slideshow, picture format 0 and
// transitions off. Only the first obstacle is reported: in an exam with a slideshow running, the
// user reads the exam's message.
void Navigator::label6Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label6"));
        return;
    }
    if (zoomed()) return;
    if (m_state.show.examMode) return say(text::locked());
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (m_state.run.pictureFormat != 0) return say(text::standardFormatFirst());
    if (m_state.show.transitionsOn) return say(text::transitionsOffFirst());
    if (m_state.page.pageScriptRunning) return;
    m_ports.imageTools.print();
}

// Only chessReplay diverts this click; chessMode alone still leads to the slideshow menu.
void Navigator::label9Click() {
    // In the chess program mode [~] is the demo choice [P].
    if (m_state.show.chessReplay) return m_ports.chess.chessLabel(QStringLiteral("Label9"));
    if (zoomed()) return;
    m_slideshow.openMenu();
}

// With an external player set, the click does nothing, not even during a slideshow, as that check
// comes before the message.
void Navigator::label27Click() {
    // In the chess program mode [M] loads a move file [O].
    if (m_state.show.chessReplay) return m_ports.chess.chessLabel(QStringLiteral("Label27"));
    if (zoomed() || m_state.run.externalPlayer) return;
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    m_keys.mediaPanel();
}

// Unlike printing, recording is not held back by exam mode, picture format or transitions.
void Navigator::label7Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label7"));
        return;
    }
    if (zoomed()) return;
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (m_state.page.pageScriptRunning) return;
    m_ports.recorder.showVoiceRecorder();
}

void Navigator::label8Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label8"));
        return;
    }
    m_steps.repeatPage();
}

// There is no check for zoomed(), so a click on a page already zoomed reaches zoom() as well.
void Navigator::label28Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label28"));
        return;
    }
    if (m_state.show.slideshowOn || m_display.currentKind() != PageKind::Picture ||
        m_state.page.graphicClickPage)
        return;
    m_ports.imageTools.zoom();
}

// No mode is checked here, so the click reaches endShow in chess mode, while zoomed and during a
// slideshow alike.
void Navigator::label10Click() {
    m_steps.endShow();
}

} // namespace runner
