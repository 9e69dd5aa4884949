/*
 * Moves a running show from page to page and back to the start screen by changing the page index
 * in the shared ShowState and letting the display build that page. A plain step runs in a fixed
 * order: guards, the new index, stepCommon to drop what belonged to the old page, showPage, then
 * stepTail to settle the overlay or media picture. Jumps and the switch into extra mode bypass
 * stepCommon and reset the page flags themselves. Question and click quiz shows leave through
 * endWithResult at their last page, other shows wrap around.
 */
#include "runner/pagesteps.h"

#include "runner/commandtexts.h"
#include "runner/loadshow.h"
#include "runner/pixels/transition.h"
#include "system/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace runner {

// The ports are copied; everything else is held by reference and must outlive this object.
PageSteps::PageSteps(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
                     platform::Dialogs& dialogs, NavigatorMemory& memory)
    : m_state(state), m_content(content), m_display(display), m_ports(ports), m_dialogs(dialogs),
      m_memory(memory) {
}

void PageSteps::say(const QString& message) {
    m_dialogs.message(message);
}

bool PageSteps::startShowPages() {
    if (m_state.show.pageCount <= 0) {
        say(text::emptyShow());
        // The reset leaves startedFromPack alone, so it is cleared by hand afterwards;
        // endWithResult reads it to decide whether the program ends.
        resetToStartScreen();
        m_state.run.startedFromPack = false;
        return false;
    }
    m_state.show.pageIndex = 0;
    m_display.showPage();
    return true;
}

void PageSteps::closeInfoText() {
    // Without infotext.rtf the flag only follows [T]: the overlay then holds the page's own
    // text with its answer fields, which a refused step must not take away.
    if (m_state.page.infoTextShown && m_state.show.infoTextPresent) m_display.hideInfoText();
}

// ---- page steps ----

void PageSteps::stepCommon() {
    // The page index must already be the new one here, as it takes part in the choice of the
    // transition.
    m_state.run.transitionKind =
        pixels::kindAfterPageStep(m_state.show.randomTransitions, m_state.show.pageIndex,
                                  m_state.run.transitionKind, *QRandomGenerator::global());
    if (m_state.page.mediaPictureShown) {
        m_state.page.mediaPictureShown = false;
        m_ports.media.hideMediaPicture();
    }
    // Left set, these would act on the new page: an old `evaluated` would let stepForward pass an
    // exam page whose gaps are still open, and the other two would make repeatPage refuse.
    m_state.page.plotterActive = false;
    m_state.page.clicksUsedUp = false;
    m_state.page.evaluated = false;
}

void PageSteps::stepTail() {
    // A slideshow page and a title shown as rich text stay just as showPage left them.
    if (m_state.show.slideshowOn || (m_display.currentIsTitle() && m_display.titleShownAsRichText())) return;
    if (m_state.page.normalMode()) {
        m_display.hideTextOverlay();
        m_state.page.textShown = false;
    } else if (m_display.currentName() != QLatin1String("media.jpg")) {
        // Outside normal mode the media picture goes up with each step, unless the page is that
        // picture itself.
        m_state.page.mediaPictureShown = true;
        m_ports.media.showMediaPicture();
    }
}

void PageSteps::endWithResult() {
    // The end of a test show: result, protocol and clean-up as [E] does.
    m_ports.quadrixPanel.hideQuadrixHelp();
    // Result and protocol must come before resetToStartScreen, which resets the show state and
    // clears the content.
    if (m_state.show.askShow() || m_state.show.clickQuizShow()) m_ports.testMode.showTestResult();
    if (m_state.show.examMode) m_ports.testMode.writeTestProtocol();
    m_display.hideTextOverlay();
    const bool fromPack = m_state.run.startedFromPack;
    resetToStartScreen();
    if (fromPack) {
        m_state.run.showFolder = m_state.run.startFolder;
        // The working directory moves away first, so that the folder removed below is not the one
        // the process stands in.
        QDir::setCurrent(m_state.run.startFolder);
        // Only ever the extraction folder: never the start folder with the user's own files.
        const QString folder = m_state.run.extractionFolder;
        // Canonical paths are compared so that a link or a ".." cannot hide that both names mean
        // the same folder.
        if (!folder.isEmpty() &&
            QFileInfo(folder).canonicalFilePath() != QFileInfo(m_state.run.startFolder).canonicalFilePath()) {
            platform::emptyFolder(folder);
            // rmdir removes only an empty folder: if emptyFolder leaves something behind, the
            // folder stays.
            QDir().rmdir(folder);
        }
        m_ports.window.endProgram();
    } else {
        m_state.run.startedFromPack = false;
        m_state.run.showFolder = m_state.run.startFolder;
    }
}

void PageSteps::nextPage() {
    if (m_state.show.pageCount <= 0) return;
    if (m_state.show.askShow() || m_state.show.clickQuizShow()) {
        // With 10 pages, the step from index 8 to 9 sets the flag; the next step, at index 9, ends
        // the show instead of wrapping to page 0.
        if (m_state.show.pageCount == m_state.show.pageIndex + 2) m_state.show.lastPageReached = true;
        if (m_state.show.pageCount == m_state.show.pageIndex + 1) {
            endWithResult();
            return;
        }
    }
    m_state.show.pageIndex =
        m_state.show.pageIndex + 1 >= m_state.show.pageCount ? 0 : m_state.show.pageIndex + 1;
    stepCommon();
    m_display.showPage();
    stepTail();
}

void PageSteps::previousPage() {
    if (m_state.show.pageCount <= 0) return;
    // nextPage sets this on the way to the last page: from there, going back also ends the show
    // with its result.
    if (m_state.show.lastPageReached) {
        endWithResult();
        return;
    }
    // From index 0 the step goes to index 1 under free navigation, otherwise round to the last
    // page. The upper check catches a show of one page, where index 1 does not exist and becomes
    // 0.
    --m_state.show.pageIndex;
    if (m_state.show.pageIndex < 0)
        m_state.show.pageIndex = m_state.page.freeNavigation ? 1 : m_state.show.pageCount - 1;
    if (m_state.show.pageIndex >= m_state.show.pageCount) m_state.show.pageIndex = m_state.show.pageCount - 1;
    stepCommon();
    // A step back takes two off, where repeatPage takes one off for building the same page again.
    // A counter of 1 or 0 is left alone, so it never turns negative here.
    if (m_state.page.quadrixPage && m_state.page.quadrixPageCounter > 1) m_state.page.quadrixPageCounter -= 2;
    m_display.showPage();
    stepTail();
}

// The info text closes even if a guard then refuses. True says only that the guards let the step
// through: nextPage may have ended the show rather than shown a page.
bool PageSteps::stepForward() {
    closeInfoText();
    if (m_state.show.examMode && m_state.page.gapTextOnPage && !m_state.page.evaluated) {
        say(text::evaluateFirst());
        return false;
    }
    if (m_state.page.pageScriptRunning) return false;
    m_ports.quadrixPanel.hideQuadrixHelp();
    m_ports.imageTools.hideBrightnessPanel();
    m_state.page.mediaPanelOn = false;
    nextPage();
    return true;
}

void PageSteps::switchAfterForward() {
    // Once per program run a question show that allows going back switches into
    // extra mode on its second or third page.
    if (!m_state.run.extraSwitchDone && m_state.show.askShow() && m_state.run.startedFromPack &&
        (m_state.page.freeNavigation || m_state.page.backAllowed) &&
        (m_state.show.pageIndex == 1 || m_state.show.pageIndex == 2)) {
        m_state.run.extraSwitchDone = true;
        // The page just built is built again in extra mode; the viewer answers only that one.
        m_ports.testMode.uncountPageGaps();
        m_state.page.mediaPanelOn = false;
        m_ports.quadrixPanel.hideQuadrixHelp();
        m_display.hideTextOverlay();
        m_state.page.textShown = false;
        // Must come before showPage: it sets the mode and may move the index, for example from 2
        // to 1 in a show of 3 pages.
        switchToExtraMode(false);
        m_ports.imageTools.hideBrightnessPanel();
        m_state.page.plotterActive = m_state.page.clicksUsedUp = m_state.page.evaluated = false;
        m_display.showPage();
        stepTail();
    }
}

void PageSteps::stepBack(bool ctrlF2) {
    closeInfoText();
    if (!previousGuardsPass(ctrlF2)) return;
    m_ports.quadrixPanel.hideQuadrixHelp();
    m_ports.imageTools.hideBrightnessPanel();
    m_state.page.mediaPanelOn = false;
    previousPage();
}

// Both commands test the same conditions in a different order, and the first that holds decides
// the answer. In a slideshow under exam mode Ctrl+F2 reports "locked", while [<] asks to stop the
// slideshow. On a locked page with a script running, Ctrl+F2 gives a message and [<] stays silent.
bool PageSteps::previousGuardsPass(bool ctrlF2) {
    // Free navigation lifts the locks for gaps, the plotter and pages that forbid going back, but
    // not exam mode, the slideshow or a running script.
    const bool free = m_state.page.freeNavigation;
    const bool gaps = m_state.page.gapTextOnPage;
    const bool test5 = m_state.show.settingsLocked && gaps && !free;
    const bool test6 = (gaps || m_state.page.plotterActive) && !free;
    const bool backForbidden = !(m_state.page.backAllowed || free);
    // On a quadrix page index 1 is the first one reachable; the step to index 0 is refused without
    // a message.
    const bool quadrixFirst = m_state.page.quadrixPage && m_state.show.pageIndex == 1;
    if (ctrlF2) {
        if (m_state.show.examMode || backForbidden) return say(text::locked()), false;
        if (m_state.show.slideshowOn) return say(text::stopSlideshow()), false;
        if (test5 || test6) return say(text::locked()), false;
        if (m_state.page.pageScriptRunning || quadrixFirst) return false;
        return true;
    }
    if (m_state.show.slideshowOn) return say(text::stopSlideshow()), false;
    if (m_state.page.pageScriptRunning) return false;
    if (m_state.show.examMode || backForbidden || test5 || test6) return say(text::locked()), false;
    if (quadrixFirst) return false;
    return true;
}

void PageSteps::switchToExtraMode(bool jumpF9) {
    // Question pages: the jump lands on a question page in extra mode.
    const bool applies =
        jumpF9 ? m_state.page.freeNavigation : (m_state.page.freeNavigation || m_state.page.backAllowed);
    if (!m_state.show.askShow() || !applies) return;
    if (m_state.show.pageIndex < 2) m_state.show.pageIndex = 1;
    // The last page is no target except for F9: with 10 pages, index 9 becomes 8.
    if (!jumpF9 && m_state.show.pageIndex == m_state.show.pageCount - 1)
        m_state.show.pageIndex = qMax(0, m_state.show.pageCount - 2);
    // The counter follows the index, counted from index 1: index 1 gives 0, index 8 gives 7.
    m_state.page.quadrixPageCounter = m_state.show.pageIndex - 1;
    m_state.page.mode = PageMode::Extra;
    m_ports.quadrixPanel.hideQuestionPanels();
}

void PageSteps::jumpToPage(bool f9) {
    if (m_state.show.pageCount <= 0) return;
    if (m_state.page.normalMode()) m_state.page.backAllowed = false;
    const bool free = m_state.page.freeNavigation;
    const bool gaps = m_state.page.gapTextOnPage;
    if (m_state.show.examMode) return say(examModeMessage());
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (m_state.page.pageScriptRunning || m_state.page.externalPage) return;
    if (!free && !m_state.page.backAllowed && !m_state.page.normalMode()) return say(text::locked());
    if (!free && ((m_state.show.settingsLocked && gaps) || gaps || m_state.page.plotterActive ||
                  m_state.show.clickQuizShow()))
        return say(text::locked());
    // Refused without a message, unlike the locks above.
    if (m_state.show.askShow() && free && m_state.show.pageIndex == 0) return;

    m_state.page.mediaPanelOn = false;
    m_ports.quadrixPanel.hideQuadrixHelp();
    m_display.hideTextOverlay();
    m_state.page.textShown = false;
    // A jump that passes the guards starts from normal mode; switchToExtraMode sets extra mode
    // again where it applies, and stepTail acts on the result.
    m_state.page.mode = PageMode::Normal;
    m_state.page.extraMode = false;

    const bool questionShowJump = !f9 && m_state.show.askShow();
    // Moved before the dialog opens, so that its title and current number already name page 2; a
    // show of one page stays at index 0.
    if (questionShowJump) m_state.show.pageIndex = qMin(1, m_state.show.pageCount - 1);
    const QString title = m_content.archive.pageName(m_state.show.pageIndex).trimmed().toLower();
    // Before the first picture there is no size: the dialog names 0 x 0.
    const QSize size = m_display.lastPictureSize().expandedTo(QSize(0, 0));
    const QString current = QString::number(m_state.show.pageIndex + 1);
    const QString prompt =
        QStringLiteral("Nummer (") + current + QStringLiteral("),  Abmessungen (") +
        QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height()) +
        QStringLiteral(")\r") +
        (questionShowJump
             ? QStringLiteral("Sprung zur Bildnummer 2 bis ") + QString::number(m_state.show.pageCount - 1)
             : QStringLiteral("Sprung zur Bildnummer 1 bis ") + QString::number(m_state.show.pageCount)) +
        QStringLiteral("\r ");
    const QString defaultAnswer = questionShowJump ? QStringLiteral("2") : current;
    // Esc keeps the default answer, as the input box gives it back.
    const QString answer = m_dialogs.input(title, prompt, defaultAnswer).value_or(defaultAnswer);
    bool isNumber = false;
    const int number = answer.trimmed().toInt(&isNumber);
    if (!f9) {
        // Without F9 an answer is forced into range: with 10 pages, "abc" or 0 gives index 0 and
        // 15 gives index 9. In a question show switchToExtraMode may then move these to 1 and 8.
        // With F9 an answer out of range keeps the index.
        const int page = !isNumber || number < 1 ? 1 : qMin(number, m_state.show.pageCount);
        m_state.show.pageIndex = page - 1;
    } else if (isNumber && number >= 1 && number <= m_state.show.pageCount) {
        m_state.show.pageIndex = number - 1;
    }
    switchToExtraMode(f9);

    m_ports.imageTools.hideBrightnessPanel();
    m_state.page.plotterActive = m_state.page.clicksUsedUp = m_state.page.evaluated = false;
    m_display.showPage();
    stepTail();
}

void PageSteps::repeatPage() {
    // While zoomed, the command only restores the fit, before any guard and without building the
    // page again, so it works in exam mode too.
    if (zoomed()) {
        m_display.restoreFit();
        m_state.page.zoomFactor = 1.0;
        return;
    }
    m_state.page.zoomFactor = 1.0;
    if (m_state.show.examMode) return say(text::locked());
    // A pending panel is brought back in place of a rebuild, and the guards below are not asked.
    if (m_state.page.quadrixPanelRestorePending) {
        m_ports.quadrixPanel.restoreQuadrixPanel();
        return;
    }
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (m_state.page.clicksUsedUp) return say(text::locked());
    if (m_state.page.quadrixPanel || m_state.page.plotterActive) return say(text::locked());
    // Gaps lock the repeat, except computing gaps, which can be asked again with new numbers.
    if (m_state.page.gapTextOnPage && !m_state.page.computingGaps) return say(text::locked());
    if (m_state.page.mediaPictureShown && !m_state.page.computingGaps && !m_state.page.contentsLineJump)
        return say(text::locked());
    m_ports.imageTools.hideBrightnessPanel();
    // Computing gaps shown with [T] are asked afresh: new numbers, empty fields. Kept as they
    // were, a second "Bewerten" would count the first answers again.
    const bool gapsShown =
        m_state.page.gapTextOnPage && m_state.page.normalMode() && m_display.stage().overlayVisible;
    // An asking left unanswered for the fresh one is not counted beside it.
    if (gapsShown || m_state.page.quadrixPage) m_ports.testMode.uncountPageGaps();
    m_state.page.evaluated = false;
    if (m_state.page.quadrixPage && m_state.page.quadrixPageCounter > 0) --m_state.page.quadrixPageCounter;
    // Noted before the rebuild, so that the media picture comes back whatever showPage does to the
    // flag.
    const bool mediaPicture = m_state.page.mediaPictureShown;
    m_display.showPage();
    if (gapsShown) {
        // The overlay was open before the rebuild, so it is opened again before its gaps are
        // searched.
        m_display.showTextOverlay();
        m_ports.testMode.searchGaps();
    }
    if (mediaPicture) m_ports.media.showMediaPicture();
}

void PageSteps::endShow() {
    // A running script still draws on the stage and waits between frames; ending the show would
    // clear the stage under it.
    if (m_state.page.pageScriptRunning) return;
    endWithResult();
}

void PageSteps::resetToStartScreen() {
    // startedFromPack stays for the caller, which decides whether the program ends.
    m_state.resetShow();
    m_state.run.showFolder = m_state.run.startFolder;
    m_memory.videoSize = 2;
    m_ports.media.setVideoSize(2); // the player keeps its own copy
    m_ports.media.resetBackgroundSound();
    // No page has index -1, so a picture hidden in this show does not affect the page with the
    // same index in the next.
    m_memory.mediaPictureHiddenOnPage = -1;
    m_content.clear();
    m_display.clearStage();
    m_ports.media.stopPlayer();
    m_ports.window.resetToStartScreen();
}

} // namespace runner
