#include "runner/navigation.h"

#include "runner/helptexts.h"
#include "runner/loadshow.h"
#include "system/systemtools.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>

namespace runner {

const std::array<NavigatorLabel, 12>& navigatorLabels() {
    static const std::array<NavigatorLabel, 12> labels{{
        {"Label26", QStringLiteral("[G]"), QStringLiteral("Zu einer Bildseite gehen")},
        {"Label4", QStringLiteral("[>]"), QStringLiteral("Eine Bildseite vorwärts")},
        {"Label5", QStringLiteral("[<]"), QStringLiteral("Eine Bildseite rückwärts")},
        {"Label23", QStringLiteral("[?]"), QStringLiteral("Hilfstext")},
        {"Label12", QStringLiteral("[T]"), QStringLiteral("Text ein/aus")},
        {"Label6", QStringLiteral("[D]"), QStringLiteral("Bild/Text drucken")},
        {"Label9", QStringLiteral("[~]"), QStringLiteral("Slideshow ein/aus")},
        {"Label27", QStringLiteral("[M]"), QStringLiteral("Media Player")},
        {"Label7", QStringLiteral("[V]"), QStringLiteral("Voice Recorder")},
        {"Label8", QStringLiteral("[W]"), QStringLiteral("Bildseite wiederholen")},
        {"Label28", QStringLiteral("[Z]"), QStringLiteral("Bildseite zoomen")},
        {"Label10", QStringLiteral("[E]"), QStringLiteral("Ende der Show")},
    }};
    return labels;
}

namespace text {
QString locked() {
    return QStringLiteral("Funktion gesperrt !");
}
QString stopSlideshow() {
    return QStringLiteral("Zuerst die Slideshow mit [~] anhalten ...");
}
QString chessLocked() {
    return QStringLiteral("LUMAVIS-Funktion gesperrt !");
}
QString evaluateFirst() {
    return QStringLiteral("Zuerst <<Bewerten>> ausführen!");
}
QString emptyShow() {
    return QStringLiteral("Die SHOW enthält keine Seiten!");
}
} // namespace text

namespace {
QString standardFormatFirst() {
    return QStringLiteral("Zuerst Standard-Format setzen ... ");
}
QString transitionsOffFirst() {
    return QStringLiteral("Zuerst die Blenden ausschalten ... ");
}

// An integer answer of an input box, or nullopt.
std::optional<int> answerInteger(const std::optional<QString>& answer) {
    if (!answer) return std::nullopt;
    bool ok = false;
    const int v = answer->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
} // namespace

Navigator::Navigator(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
                     platform::Dialogs& dialogs)
    : m_state(state), m_content(content), m_display(display), m_ports(ports), m_dialogs(dialogs) {
}

void Navigator::say(const QString& message) {
    m_dialogs.message(message);
}

bool Navigator::startShowPages() {
    if (m_state.show.pageCount <= 0) {
        say(text::emptyShow());
        resetToStartScreen();
        m_state.run.startedFromPack = false;
        return false;
    }
    m_state.show.pageIndex = 0;
    m_display.showPage();
    return true;
}

void Navigator::closeInfoText() {
    if (m_state.page.infoTextShown) m_display.hideInfoText();
}

// ---- page steps ----

void Navigator::stepCommon() {
    if (m_state.show.randomTransitions && m_state.show.pageIndex % 3 == 1)
        m_state.run.transitionKind = QRandomGenerator::global()->bounded(1, 9);
    if (m_state.page.mediaPictureShown) {
        m_state.page.mediaPictureShown = false;
        m_ports.media.hideMediaPicture();
    }
    m_state.page.plotterActive = false;
    m_state.page.clicksUsedUp = false;
    m_state.page.evaluated = false;
}

void Navigator::stepTail() {
    if (m_state.show.slideshowOn || (m_display.currentIsTitle() && m_display.titleShownAsRichText())) return;
    if (m_state.page.normalMode()) {
        m_display.hideTextOverlay();
        m_state.page.textShown = false;
    } else if (m_display.currentName() != QLatin1String("media.jpg")) {
        m_state.page.mediaPictureShown = true;
        m_ports.media.showMediaPicture();
    }
}

void Navigator::endWithResult() {
    // The end of a test show: result, protocol and clean-up as [E] does.
    m_ports.quadrixPanel.hideQuadrixHelp();
    if (m_state.show.askShow() || m_state.show.clickQuizShow()) m_ports.testMode.showTestResult();
    if (m_state.show.examMode) m_ports.testMode.writeTestProtocol();
    m_display.hideTextOverlay();
    const bool fromPack = m_state.run.startedFromPack;
    resetToStartScreen();
    if (fromPack) {
        m_state.run.showFolder = m_state.run.startFolder;
        QDir::setCurrent(m_state.run.startFolder);
        // Only ever the extraction folder: never the start folder with the user's own files.
        const QString folder = m_state.run.extractionFolder;
        if (!folder.isEmpty() &&
            QFileInfo(folder).canonicalFilePath() != QFileInfo(m_state.run.startFolder).canonicalFilePath()) {
            platform::emptyFolder(folder);
            QDir().rmdir(folder);
        }
        m_ports.window.endProgram();
    } else {
        m_state.run.startedFromPack = false;
        m_state.run.showFolder = m_state.run.startFolder;
    }
}

void Navigator::nextPage() {
    if (m_state.show.pageCount <= 0) return;
    if (m_state.show.askShow() || m_state.show.clickQuizShow()) {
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

void Navigator::previousPage() {
    if (m_state.show.pageCount <= 0) return;
    if (m_state.show.lastPageReached) {
        endWithResult();
        return;
    }
    --m_state.show.pageIndex;
    if (m_state.show.pageIndex < 0)
        m_state.show.pageIndex = m_state.page.freeNavigation ? 1 : m_state.show.pageCount - 1;
    if (m_state.show.pageIndex >= m_state.show.pageCount) m_state.show.pageIndex = m_state.show.pageCount - 1;
    stepCommon();
    if (m_state.page.quadrixPage && m_state.page.quadrixPageCounter > 1) m_state.page.quadrixPageCounter -= 2;
    m_display.showPage();
    stepTail();
}

// ---- labels ----

void Navigator::label4Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label4"));
        return;
    }
    closeInfoText();
    if (m_state.show.examMode && m_state.page.gapTextOnPage && !m_state.page.evaluated) {
        say(text::evaluateFirst());
        return;
    }
    if (m_state.page.pageScriptRunning) return;
    m_ports.quadrixPanel.hideQuadrixHelp();
    m_ports.imageTools.hideBrightnessPanel();
    m_state.page.mediaPanelOn = false;
    nextPage();
    if (!m_state.show.showRunning) return;
    // Once per program run a question show that allows going back switches into
    // extra mode on its second or third page.
    if (!m_state.run.extraSwitchDone && m_state.show.askShow() && m_state.run.startedFromPack &&
        (m_state.page.freeNavigation || m_state.page.backAllowed) &&
        (m_state.show.pageIndex == 1 || m_state.show.pageIndex == 2)) {
        m_state.run.extraSwitchDone = true;
        m_state.page.mediaPanelOn = false;
        m_ports.quadrixPanel.hideQuadrixHelp();
        m_display.hideTextOverlay();
        m_state.page.textShown = false;
        switchToExtraMode(false);
        m_ports.imageTools.hideBrightnessPanel();
        m_state.page.plotterActive = m_state.page.clicksUsedUp = m_state.page.evaluated = false;
        m_display.showPage();
        stepTail();
    }
}

bool Navigator::previousGuardsPass(bool ctrlF2) {
    const bool free = m_state.page.freeNavigation;
    const bool gaps = m_state.page.gapTextOnPage;
    const bool test5 = m_state.show.settingsLocked && gaps && !free;
    const bool test6 = (gaps || m_state.page.plotterActive) && !free;
    const bool backForbidden = !(m_state.page.backAllowed || free);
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

void Navigator::label5Click() {
    if (m_state.show.chessReplay) {
        say(text::chessLocked());
        return;
    }
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label5"));
        return;
    }
    closeInfoText();
    if (!previousGuardsPass(false)) return;
    m_ports.quadrixPanel.hideQuadrixHelp();
    m_ports.imageTools.hideBrightnessPanel();
    m_state.page.mediaPanelOn = false;
    previousPage();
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
    closeInfoText();
    jumpToPage(false);
}

void Navigator::switchToExtraMode(bool jumpF9) {
    // Question pages: the jump lands on a question page in extra mode.
    const bool applies =
        jumpF9 ? m_state.page.freeNavigation : (m_state.page.freeNavigation || m_state.page.backAllowed);
    if (!m_state.show.askShow() || !applies) return;
    if (m_state.show.pageIndex < 2) m_state.show.pageIndex = 1;
    if (!jumpF9 && m_state.show.pageIndex == m_state.show.pageCount - 1)
        m_state.show.pageIndex = qMax(0, m_state.show.pageCount - 2);
    m_state.page.quadrixPageCounter = m_state.show.pageIndex - 1;
    m_state.page.mode = PageMode::Extra;
    m_ports.quadrixPanel.hideQuestionPanels();
}

void Navigator::jumpToPage(bool f9) {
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
    if (m_state.show.askShow() && free && m_state.show.pageIndex == 0) return;

    m_state.page.mediaPanelOn = false;
    m_ports.quadrixPanel.hideQuadrixHelp();
    m_display.hideTextOverlay();
    m_state.page.textShown = false;
    m_state.page.mode = PageMode::Normal;
    m_state.page.extraMode = false;

    const bool questionShowJump = !f9 && m_state.show.askShow();
    if (questionShowJump) m_state.show.pageIndex = qMin(1, m_state.show.pageCount - 1);
    const QString title = m_content.archive.pageName(m_state.show.pageIndex).trimmed().toLower();
    const QSize size = m_display.lastPictureSize();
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

void Navigator::label23Click() {
    if (m_state.page.quadrixPanel) {
        m_ports.quadrixPanel.hideQuadrixHelp();
        m_ports.quadrixPanel.showQuadrixKeyHelp();
        return;
    }
    if (!m_state.show.showRunning) return;
    say(m_state.show.askShow() ? questionShowHelpText() : pictureShowHelpText());
}

void Navigator::label12Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label12"));
        return;
    }
    if (m_state.page.quadrixScriptPage || m_state.page.gapTestActive) {
        if (m_state.page.mediaPictureShown) {
            m_state.page.mediaPictureShown = false;
            m_ports.media.hideMediaPicture();
            m_mediaPictureHiddenOnPage = m_state.show.pageIndex;
        } else if (m_mediaPictureHiddenOnPage == m_state.show.pageIndex) {
            m_state.page.mediaPictureShown = true;
            m_ports.media.showMediaPicture();
            m_mediaPictureHiddenOnPage = -1;
        }
        return;
    }
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (!m_state.page.normalMode()) return say(text::locked());
    if (m_state.page.pageScriptRunning || m_state.page.externalPage || m_display.currentIsTitle() ||
        m_display.currentFileMissing())
        return;
    m_state.page.textShown = !m_state.page.textShown;
    if (m_state.page.textShown) {
        m_display.showTextOverlay();
        m_ports.testMode.searchGaps();
    } else {
        m_display.hideTextOverlay();
    }
    if (!m_state.page.infoTextShown) {
        if (m_state.show.infoTextPresent)
            m_display.showInfoText();
        else
            m_state.page.infoTextShown = true;
    } else {
        m_state.page.infoTextShown = false;
        if (m_state.show.infoTextPresent) m_display.hideInfoText();
    }
    if (zoomed()) m_display.showPage();
}

void Navigator::label6Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label6"));
        return;
    }
    if (zoomed()) return;
    if (m_state.show.examMode) return say(text::locked());
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (m_state.run.pictureFormat != 0) return say(standardFormatFirst());
    if (m_state.show.transitionsOn) return say(transitionsOffFirst());
    if (m_state.page.pageScriptRunning) return;
    m_ports.imageTools.print();
}

bool Navigator::slideshowMenuGuardsPass() {
    if (m_state.page.freeNavigation || !m_state.page.backAllowed) return say(text::locked()), false;
    if (m_state.page.gapTextOnPage || m_state.page.plotterActive || m_state.show.clickQuizShow())
        return say(text::locked()), false;
    if (m_state.show.settingsLocked && !m_state.show.autoSlideshow) return say(text::locked()), false;
    if (m_state.page.pageScriptRunning) return say(text::locked()), false;
    return true;
}

void Navigator::label9Click() {
    if (zoomed()) return;
    if (!slideshowMenuGuardsPass()) return;
    m_ports.window.openSlideshowMenu();
}

void Navigator::label27Click() {
    if (zoomed() || m_state.run.externalPlayer) return;
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    pictureShowKey(Qt::Key_F7, Shift::Plain);
}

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

void Navigator::repeatPage() {
    if (zoomed()) {
        m_display.restoreFit();
        m_state.page.zoomFactor = 1.0;
        return;
    }
    m_state.page.zoomFactor = 1.0;
    if (m_state.show.examMode) return say(text::locked());
    if (m_state.page.quadrixPanelRestorePending) {
        m_ports.quadrixPanel.restoreQuadrixPanel();
        return;
    }
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    if (m_state.page.clicksUsedUp) return say(text::locked());
    if (m_state.page.quadrixPanel || m_state.page.plotterActive) return say(text::locked());
    if (m_state.page.gapTextOnPage && !m_state.page.computingGaps) return say(text::locked());
    if (m_state.page.mediaPictureShown && !m_state.page.computingGaps && !m_state.page.contentsLineJump)
        return say(text::locked());
    m_ports.imageTools.hideBrightnessPanel();
    m_state.page.evaluated = false;
    if (m_state.page.quadrixPage && m_state.page.quadrixPageCounter > 0) --m_state.page.quadrixPageCounter;
    const bool mediaPicture = m_state.page.mediaPictureShown;
    m_display.showPage();
    if (mediaPicture) m_ports.media.showMediaPicture();
}

void Navigator::label8Click() {
    if (m_state.show.chessMode) {
        m_ports.chess.chessLabel(QStringLiteral("Label8"));
        return;
    }
    repeatPage();
}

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

void Navigator::endShow() {
    if (m_state.page.pageScriptRunning) return;
    endWithResult();
}

void Navigator::label10Click() {
    endShow();
}

void Navigator::resetToStartScreen() {
    // startedFromPack stays for the caller, which decides whether the program ends.
    m_state.resetShow();
    m_state.run.showFolder = m_state.run.startFolder;
    m_videoSize = 2;
    m_mediaPictureHiddenOnPage = -1;
    m_content.clear();
    m_display.clearStage();
    m_ports.media.stopPlayer();
    m_ports.window.resetToStartScreen();
}

// ---- slideshow ----

// The transition dialogs refuse a locked page and do nothing on a media or
// document page; the speed dialog needs transitions switched on.
void Navigator::transitionDialog(void (TransitionPort::*dialog)()) {
    if (m_state.show.settingsLocked) return say(text::locked());
    if (m_display.currentKind() == PageKind::External) return;
    if (dialog == &TransitionPort::chooseSpeed && !m_state.show.transitionsOn)
        return say(QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !"));
    (m_ports.transitions.*dialog)();
}

void Navigator::menuAllParameters() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    transitionDialog(&TransitionPort::chooseAllParameters);
}

void Navigator::menuPictureFormat() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    m_display.choosePictureFormat();
}

void Navigator::menuTransitions() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    transitionDialog(&TransitionPort::chooseTransition);
}

void Navigator::menuSpeed() {
    if (m_state.page.pageScriptRunning) return;
    transitionDialog(&TransitionPort::chooseSpeed);
}

void Navigator::menuSlideshowOn() {
    if (m_state.page.pageScriptRunning || m_state.show.slideshowOn) return;
    m_state.show.slideshowOn = true;
    m_ports.window.setTopMost(false);
    slideshowControlStep();
}

void Navigator::menuSlideshowOff() {
    m_ports.window.setTopMost(true);
    if (!m_state.show.slideshowOn || m_state.page.pageScriptRunning) return;
    m_state.show.slideshowOn = false;
    slideshowControlStep();
}

void Navigator::slideshowControlStep() {
    m_ports.imageTools.hideBrightnessPanel();
    StageView& stage = m_display.stage();
    if (!m_state.show.slideshowOn) {
        stage.timerOn = false;
        say(QStringLiteral("Slideshow angehalten ....."));
        return;
    }
    const auto seconds =
        answerInteger(m_dialogs.input(QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"),
                                      QStringLiteral("Automatische Slideshow steuern\rmit verschiebbarer "
                                                     "Navigatorleiste.\r "),
                                      QStringLiteral("5")));
    const int s = seconds && *seconds >= 3 && *seconds <= 10 ? *seconds : 5;
    m_state.show.slideIntervalMs = s * 1000;
    m_display.showPage();
    stage.timerIntervalMs = m_state.show.slideIntervalMs;
    stage.timerOn = true;
}

void Navigator::choosePresentationTime() {
    // Esc leaves the input box with its default, the time set now.
    const QString current = QString::number(m_state.show.slideIntervalMs / 1000);
    const auto seconds = answerInteger(m_dialogs
                                           .input(QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"),
                                                  QStringLiteral("der Bilder einer Slideshow\r "), current)
                                           .value_or(current));
    const int s = seconds && *seconds >= 3 && *seconds <= 10 ? *seconds : 5;
    m_state.show.slideIntervalMs = s * 1000;
    m_display.stage().timerIntervalMs = m_state.show.slideIntervalMs;
}

void Navigator::timer1Timer() {
    StageView& stage = m_display.stage();
    if (!m_state.show.slideshowOn) {
        stage.timerOn = false;
        return;
    }
    if (m_state.show.pageCount <= 0) return;
    const bool playedInternally = m_display.externalPlayedInternally();
    if (m_state.page.externalPage && !playedInternally && !m_state.page.pageHasSound) return;
    if ((m_state.page.pageHasSound || playedInternally) && m_ports.media.playerPlaying()) return;
    if (m_state.show.backSoundPresent && m_state.run.backSoundEnabled && !m_ports.media.playerPlaying())
        m_ports.media.startBackgroundSound();
    m_display.hideTextOverlay();
    m_state.page.textShown = false;
    m_state.show.pageIndex =
        m_state.show.pageIndex + 1 >= m_state.show.pageCount ? 0 : m_state.show.pageIndex + 1;
    if (m_state.show.randomTransitions && m_state.show.pageIndex % 3 == 1)
        m_state.run.transitionKind = QRandomGenerator::global()->bounded(1, 9);
    m_display.showPage();
}

// ---- keys ----

void Navigator::formKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_state.show.showRunning) return;
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    const Shift shift = m == Qt::ControlModifier ? Shift::Ctrl
                        : m == Qt::ShiftModifier ? Shift::Shift
                                                 : Shift::Plain;
    if (m_state.show.chessMode) {
        if (key == Qt::Key_F1 || key == Qt::Key_F2) m_ports.chess.chessKey(key);
        return;
    }
    if (m_state.show.askShow())
        questionShowKey(key, shift);
    else
        pictureShowKey(key, shift);
}

void Navigator::questionShowKey(int key, Shift shift) {
    if (key == Qt::Key_F6 && shift == Shift::Plain) {
        m_ports.media.startVolumeControl();
    } else if (key == Qt::Key_F10 && shift == Shift::Plain) {
        m_ports.quadrixPanel.setGraphicsFontLarge(false);
        say(QStringLiteral("Grafik-Fontsize normal !"));
    } else if (key == Qt::Key_F10 && shift == Shift::Ctrl) {
        m_ports.quadrixPanel.setGraphicsFontLarge(true);
        say(QStringLiteral("Grafik-Fontsize größer !"));
    } else if (key == Qt::Key_F11 && shift == Shift::Ctrl) {
        changeQuestionTextSize();
    }
}

static QString questionTextSizePrompt() {
    return QStringLiteral(
        " Veränderung der Größe der Schrift in allen   \r Seitentexten um den eingegebenen Wert,   "
        "    \r welcher zwischen -6 und +6 liegen muss.      \r Die Eingabe von 0 bewirkt keine "
        "Änderung.    \r    \r Um z.B. die Schriftänderung +2 rückgängig    \r zu machen, muss "
        "-2 eingegeben werden.        \r    \r Hinweis: Die Schriftänderungen werden erst   \r "
        "beim nächsten Seitenaufruf wirksam !         \r  ");
}

void Navigator::changeQuestionTextSize() {
    const auto answer = m_dialogs.input(QStringLiteral("Schriftgrößen-Änderung"), questionTextSizePrompt(),
                                        QString::number(m_state.run.textSizeChange));
    if (!answer) return;
    bool ok = false;
    int change = answer->trimmed().isEmpty() ? 0 : answer->trimmed().toInt(&ok);
    if (!ok || change < -6 || change > 6) change = 0;
    m_state.run.textSizeChange = change;
    if (change == 0) return;
    // Every character of the question text grows or shrinks by the same amount.
    QTextDocument& doc = m_content.askText;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QTextCharFormat format = fragment.charFormat();
            const double size =
                format.fontPointSize() > 0 ? format.fontPointSize() : doc.defaultFont().pointSizeF();
            format.setFontPointSize(qMax(1.0, size + change));
            QTextCursor c(&doc);
            c.setPosition(fragment.position());
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(format);
        }
    }
}

void Navigator::pictureShowKey(int key, Shift shift) {
    auto lockedBySettings = [this] {
        if (!m_state.show.settingsLocked) return false;
        say(text::locked());
        return true;
    };
    switch (key) {
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: // the same key with Shift on a German keyboard
        if (lockedBySettings()) return;
        if (m_display.stage().overlayVisible) {
            m_display.hideTextOverlay();
            m_state.page.textShown = false;
        }
        if (m_state.page.pageScriptRunning) return;
        if (m_state.run.pictureFormat != 0) return say(standardFormatFirst());
        if (m_state.show.transitionsOn) return say(transitionsOffFirst());
        if (m_state.show.slideshowOn) return say(text::stopSlideshow());
        m_ports.imageTools.toggleBrightnessPanel();
        return;
    case Qt::Key_Alt:
        if (m_state.run.externalPlayer) return;
        m_videoSize = m_videoSize == 1 ? 2 : 1;
        m_ports.media.setVideoSize(m_videoSize);
        say(m_videoSize == 1 ? QStringLiteral("Originale, interne Videogröße")
                             : QStringLiteral("Alternative, interne Videogröße"));
        return;
    case Qt::Key_V:
        if (shift != Shift::Plain) return;
        if (m_state.page.gapTestActive || m_state.run.externalPlayer) return;
        m_videoFrame = !m_videoFrame;
        m_ports.media.setVideoFrame(m_videoFrame);
        say(m_videoFrame ? QStringLiteral("Interner Videoplayer MIT Rahmen")
                         : QStringLiteral("Interner Videoplayer OHNE Rahmen"));
        return;
    case Qt::Key_Escape:
        if (shift != Shift::Plain) return;
        if (m_state.page.quadrixScriptPage) return say(QStringLiteral("Prozess abgebrochen !"));
        m_ports.imageTools.hideBrightnessPanel();
        resetToStartScreen();
        m_state.run.startedFromPack = false;
        return;
    case Qt::Key_H:
        if (shift == Shift::Ctrl) m_ports.window.setFramed(false);
        return;
    case Qt::Key_T:
        if (shift == Shift::Ctrl) m_ports.window.setFramed(true);
        return;
    default:
        break;
    }

    // With Ctrl or Shift these keys are other keys, which the show does not have.
    const bool plainOnly = key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7 || key == Qt::Key_F8 ||
                           key == Qt::Key_F9 || (key == Qt::Key_F4 && shift == Shift::Ctrl);
    if (plainOnly && shift != Shift::Plain) return;
    switch (key) {
    case Qt::Key_F1:
        if (shift == Shift::Ctrl) {
            closeInfoText();
            if (m_state.show.examMode && m_state.page.gapTextOnPage && !m_state.page.evaluated)
                return say(text::evaluateFirst());
            if (m_state.page.pageScriptRunning) return;
            m_ports.quadrixPanel.hideQuadrixHelp();
            m_ports.imageTools.hideBrightnessPanel();
            m_state.page.mediaPanelOn = false;
            nextPage();
        } else if (shift == Shift::Shift) {
            if (lockedBySettings()) return;
            if (m_state.show.transitionsOn) return say(QStringLiteral("Zuerst Blenden [F2] ausschalten ..."));
            if (m_state.show.slideshowOn) return say(QStringLiteral("Zuerst die Show mit [~] anhalten ..."));
            m_display.toggleFitToScreen();
        } else {
            m_display.choosePictureFormat();
        }
        return;
    case Qt::Key_F2:
        if (shift == Shift::Ctrl) {
            closeInfoText();
            if (!previousGuardsPass(true)) return;
            m_ports.quadrixPanel.hideQuadrixHelp();
            m_ports.imageTools.hideBrightnessPanel();
            m_state.page.mediaPanelOn = false;
            previousPage();
        } else if (shift == Shift::Shift) {
            transitionDialog(&TransitionPort::chooseTransition);
        } else {
            transitionDialog(&TransitionPort::chooseAllParameters);
        }
        return;
    case Qt::Key_F3:
        if (shift == Shift::Ctrl) {
            if (lockedBySettings()) return;
            m_ports.imageTools.hideBrightnessPanel();
            resetToStartScreen();
            m_state.run.startedFromPack = false;
        } else if (shift == Shift::Shift) {
            if (lockedBySettings()) return;
            choosePresentationTime();
        } else {
            if (!slideshowMenuGuardsPass()) return;
            m_ports.window.openSlideshowMenu();
            slideshowControlStep();
        }
        return;
    case Qt::Key_F4:
        if (lockedBySettings()) return;
        if (shift == Shift::Shift) {
            m_ports.window.toggleNavigator();
            return;
        }
        m_state.show.subtitlesOn = !m_state.show.subtitlesOn;
        say(m_state.show.subtitlesOn
                ? QStringLiteral("Ab nächstem Bild sind etwaige Untertitel eingeblendet !")
                : QStringLiteral("Ab nächstem Bild sind etwaige Untertitel ausgeblendet !"));
        return;
    case Qt::Key_F5:
        if (!m_state.show.backSoundPresent || m_state.page.pageHasSound || m_state.page.externalPage) return;
        m_state.run.backSoundEnabled = !m_state.run.backSoundEnabled;
        if (m_state.run.backSoundEnabled) {
            m_ports.media.startBackgroundSound();
            say(QStringLiteral("Etwaige Hintergrundmusik eingeschaltet !"));
        } else {
            m_ports.media.stopBackgroundSound();
            say(QStringLiteral("Etwaige Hintergrundmusik ausgeschaltet !"));
        }
        return;
    case Qt::Key_F6:
        m_ports.media.startVolumeControl();
        return;
    case Qt::Key_F7:
        if (m_state.run.externalPlayer || m_state.show.slideshowOn ||
            (!m_state.page.pageHasSound && !m_state.page.externalPage))
            return;
        if (m_display.currentName().contains(QStringLiteral(".wmv")) && platform::isVersion5()) return;
        m_state.page.mediaPanelOn = !m_state.page.mediaPanelOn;
        m_ports.media.toggleMediaPanel();
        return;
    case Qt::Key_F8:
        m_state.run.externalPlayer = !m_state.run.externalPlayer;
        say(m_state.run.externalPlayer
                ? QStringLiteral("EXTERNER Mediaplayer eingeschaltet\rnur für Video-Dateien.")
                : QStringLiteral("INTERNER Mediaplayer eingeschaltet\rnur für MP3-Dateien und "
                                 "WMV-Dateien."));
        return;
    case Qt::Key_F9:
        jumpToPage(true);
        return;
    case Qt::Key_F11:
        if (shift == Shift::Shift) {
            const auto ms = answerInteger(m_dialogs.input(
                QStringLiteral(" Zoomzeit eingeben (Millisekunden) "),
                QStringLiteral(" 0 bis 1000 (Standard = 10) "), QString::number(m_state.run.zoomTimeMs)));
            if (ms && *ms >= 0 && *ms <= 1000) m_state.run.zoomTimeMs = *ms;
        } else if (shift == Shift::Ctrl) {
            const auto a = answerInteger(m_dialogs.input(
                QStringLiteral(" Blenden-Beschleunigung "), QStringLiteral(" 1,2,3 (Standard = 1) "),
                QString::number(m_state.run.transitionAcceleration)));
            if (a && *a >= 1 && *a <= 3) m_state.run.transitionAcceleration = *a;
        } else {
            m_state.show.settingsLocked = false;
        }
        return;
    default:
        return;
    }
}

} // namespace runner
