#include "runner/navigation.h"

#include "runner/helptexts.h"
#include "runner/loadshow.h"
#include "system/folders.h"
#include "system/processes.h"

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

Navigator::Navigator(ShowState& state, ShowContent& content, PageDisplay& display, ShowActions& actions,
                     platform::Dialogs& dialogs)
    : m_state(state), m_content(content), m_display(display), m_actions(actions), m_dialogs(dialogs) {
}

void Navigator::say(const QString& message) {
    m_dialogs.message(message);
}

bool Navigator::startShowPages() {
    if (m_state.pageCount <= 0) {
        say(text::emptyShow());
        resetToStartScreen();
        m_state.startedFromPack = false;
        return false;
    }
    m_state.pageIndex = 0;
    m_display.showPage();
    return true;
}

void Navigator::closeInfoText() {
    if (m_state.infoTextShown) m_display.hideInfoText();
}

// ---- page steps ----

void Navigator::stepCommon() {
    if (m_state.randomTransitions && m_state.pageIndex % 3 == 1)
        m_state.transitionKind = QRandomGenerator::global()->bounded(1, 9);
    if (m_state.mediaPictureShown) {
        m_state.mediaPictureShown = false;
        m_actions.hideMediaPicture();
    }
    m_state.plotterActive = false;
    m_state.clicksUsedUp = false;
    m_state.evaluated = false;
}

void Navigator::stepTail() {
    if (m_state.slideshowOn || (m_display.currentIsTitle() && m_display.titleShownAsRichText())) return;
    if (m_state.normalMode) {
        m_display.hideTextOverlay();
        m_state.textShown = false;
    } else if (m_display.currentName() != QLatin1String("media.jpg")) {
        m_state.mediaPictureShown = true;
        m_actions.showMediaPicture();
    }
}

void Navigator::endWithResult() {
    // The end of a test show: result, protocol and clean-up as [E] does.
    m_actions.hideQuadrixHelp();
    if (m_state.askShow || m_state.clickQuizShow) m_actions.showTestResult();
    if (m_state.examMode) m_actions.writeTestProtocol();
    m_display.hideTextOverlay();
    const bool fromPack = m_state.startedFromPack;
    resetToStartScreen();
    if (fromPack) {
        m_state.showFolder = m_state.startFolder;
        QDir::setCurrent(m_state.startFolder);
        // Only ever the extraction folder: never the start folder with the user's own files.
        const QString folder = m_state.extractionFolder;
        if (!folder.isEmpty() &&
            QFileInfo(folder).canonicalFilePath() != QFileInfo(m_state.startFolder).canonicalFilePath()) {
            platform::emptyFolder(folder);
            QDir().rmdir(folder);
        }
        m_actions.endProgram();
    } else {
        m_state.startedFromPack = false;
        m_state.showFolder = m_state.startFolder;
    }
}

void Navigator::nextPage() {
    if (m_state.pageCount <= 0) return;
    if (m_state.askShow || m_state.clickQuizShow) {
        if (m_state.pageCount == m_state.pageIndex + 2) m_state.lastPageReached = true;
        if (m_state.pageCount == m_state.pageIndex + 1) {
            endWithResult();
            return;
        }
    }
    m_state.pageIndex = m_state.pageIndex + 1 >= m_state.pageCount ? 0 : m_state.pageIndex + 1;
    stepCommon();
    m_display.showPage();
    stepTail();
}

void Navigator::previousPage() {
    if (m_state.pageCount <= 0) return;
    if (m_state.lastPageReached) {
        endWithResult();
        return;
    }
    --m_state.pageIndex;
    if (m_state.pageIndex < 0) m_state.pageIndex = m_state.freeNavigation ? 1 : m_state.pageCount - 1;
    if (m_state.pageIndex >= m_state.pageCount) m_state.pageIndex = m_state.pageCount - 1;
    stepCommon();
    if (m_state.quadrixPage && m_state.quadrixPageCounter > 1) m_state.quadrixPageCounter -= 2;
    m_display.showPage();
    stepTail();
}

// ---- labels ----

void Navigator::label4Click() {
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label4"));
        return;
    }
    closeInfoText();
    if (m_state.examMode && m_state.gapTextOnPage && !m_state.evaluated) {
        say(text::evaluateFirst());
        return;
    }
    if (m_state.pageScriptRunning) return;
    m_actions.hideQuadrixHelp();
    m_actions.hideBrightnessPanel();
    m_state.mediaPanelOn = false;
    nextPage();
    if (!m_state.showRunning) return;
    // Once per program run a question show that allows going back switches into
    // extra mode on its second or third page.
    if (!m_state.extraSwitchDone && m_state.askShow && m_state.startedFromPack &&
        (m_state.freeNavigation || m_state.backAllowed) &&
        (m_state.pageIndex == 1 || m_state.pageIndex == 2)) {
        m_state.extraSwitchDone = true;
        m_state.mediaPanelOn = false;
        m_actions.hideQuadrixHelp();
        m_display.hideTextOverlay();
        m_state.textShown = false;
        switchToExtraMode(false);
        m_actions.hideBrightnessPanel();
        m_state.plotterActive = m_state.clicksUsedUp = m_state.evaluated = false;
        m_display.showPage();
        stepTail();
    }
}

bool Navigator::previousGuardsPass(bool ctrlF2) {
    const bool free = m_state.freeNavigation;
    const bool gaps = m_state.gapTextOnPage;
    const bool test5 = m_state.settingsLocked && gaps && !free;
    const bool test6 = (gaps || m_state.plotterActive) && !free;
    const bool backForbidden = !(m_state.backAllowed || free);
    const bool quadrixFirst = m_state.quadrixPage && m_state.pageIndex == 1;
    if (ctrlF2) {
        if (m_state.examMode || backForbidden) return say(text::locked()), false;
        if (m_state.slideshowOn) return say(text::stopSlideshow()), false;
        if (test5 || test6) return say(text::locked()), false;
        if (m_state.pageScriptRunning || quadrixFirst) return false;
        return true;
    }
    if (m_state.slideshowOn) return say(text::stopSlideshow()), false;
    if (m_state.pageScriptRunning) return false;
    if (m_state.examMode || backForbidden || test5 || test6) return say(text::locked()), false;
    if (quadrixFirst) return false;
    return true;
}

void Navigator::label5Click() {
    if (m_state.chessReplay) {
        say(text::chessLocked());
        return;
    }
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label5"));
        return;
    }
    closeInfoText();
    if (!previousGuardsPass(false)) return;
    m_actions.hideQuadrixHelp();
    m_actions.hideBrightnessPanel();
    m_state.mediaPanelOn = false;
    previousPage();
}

void Navigator::label26Click() {
    if (m_state.chessReplay) {
        say(text::chessLocked());
        return;
    }
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label26"));
        return;
    }
    closeInfoText();
    jumpToPage(false);
}

void Navigator::switchToExtraMode(bool jumpF9) {
    // Question pages: the jump lands on a question page in extra mode.
    const bool applies = jumpF9 ? m_state.freeNavigation : (m_state.freeNavigation || m_state.backAllowed);
    if (!m_state.askShow || !applies) return;
    if (m_state.pageIndex < 2) m_state.pageIndex = 1;
    if (!jumpF9 && m_state.pageIndex == m_state.pageCount - 1)
        m_state.pageIndex = qMax(0, m_state.pageCount - 2);
    m_state.quadrixPageCounter = m_state.pageIndex - 1;
    m_state.normalMode = false;
    m_actions.hideQuestionPanels();
}

void Navigator::jumpToPage(bool f9) {
    if (m_state.pageCount <= 0) return;
    if (m_state.normalMode) m_state.backAllowed = false;
    const bool free = m_state.freeNavigation;
    const bool gaps = m_state.gapTextOnPage;
    if (m_state.examMode) return say(examModeMessage());
    if (m_state.slideshowOn) return say(text::stopSlideshow());
    if (m_state.pageScriptRunning || m_state.externalPage) return;
    if (!free && !m_state.backAllowed && !m_state.normalMode) return say(text::locked());
    if (!free && ((m_state.settingsLocked && gaps) || gaps || m_state.plotterActive || m_state.clickQuizShow))
        return say(text::locked());
    if (m_state.askShow && free && m_state.pageIndex == 0) return;

    m_state.mediaPanelOn = false;
    m_actions.hideQuadrixHelp();
    m_display.hideTextOverlay();
    m_state.textShown = false;
    m_state.normalMode = true;
    m_state.extraMode = false;

    const bool questionShowJump = !f9 && m_state.askShow;
    if (questionShowJump) m_state.pageIndex = qMin(1, m_state.pageCount - 1);
    const QString title = m_content.archive.pageName(m_state.pageIndex).trimmed().toLower();
    const QSize size = m_display.lastPictureSize();
    const QString current = QString::number(m_state.pageIndex + 1);
    const QString prompt =
        QStringLiteral("Nummer (") + current + QStringLiteral("),  Abmessungen (") +
        QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height()) +
        QStringLiteral(")\r") +
        (questionShowJump
             ? QStringLiteral("Sprung zur Bildnummer 2 bis ") + QString::number(m_state.pageCount - 1)
             : QStringLiteral("Sprung zur Bildnummer 1 bis ") + QString::number(m_state.pageCount)) +
        QStringLiteral("\r ");
    const QString defaultAnswer = questionShowJump ? QStringLiteral("2") : current;
    // Esc keeps the default answer, as the input box gives it back.
    const QString answer = m_dialogs.input(title, prompt, defaultAnswer).value_or(defaultAnswer);
    bool isNumber = false;
    const int number = answer.trimmed().toInt(&isNumber);
    if (!f9) {
        const int page = !isNumber || number < 1 ? 1 : qMin(number, m_state.pageCount);
        m_state.pageIndex = page - 1;
    } else if (isNumber && number >= 1 && number <= m_state.pageCount) {
        m_state.pageIndex = number - 1;
    }
    switchToExtraMode(f9);

    m_actions.hideBrightnessPanel();
    m_state.plotterActive = m_state.clicksUsedUp = m_state.evaluated = false;
    m_display.showPage();
    stepTail();
}

void Navigator::label23Click() {
    if (m_state.quadrixPanel) {
        m_actions.hideQuadrixHelp();
        m_actions.showQuadrixKeyHelp();
        return;
    }
    if (!m_state.showRunning) return;
    say(m_state.askShow ? questionShowHelpText() : pictureShowHelpText());
}

void Navigator::label12Click() {
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label12"));
        return;
    }
    if (m_state.quadrixScriptPage || m_state.gapTestActive) {
        if (m_state.mediaPictureShown) {
            m_state.mediaPictureShown = false;
            m_actions.hideMediaPicture();
            m_mediaPictureHiddenOnPage = m_state.pageIndex;
        } else if (m_mediaPictureHiddenOnPage == m_state.pageIndex) {
            m_state.mediaPictureShown = true;
            m_actions.showMediaPicture();
            m_mediaPictureHiddenOnPage = -1;
        }
        return;
    }
    if (m_state.slideshowOn) return say(text::stopSlideshow());
    if (!m_state.normalMode) return say(text::locked());
    if (m_state.pageScriptRunning || m_state.externalPage || m_display.currentIsTitle() ||
        m_display.currentFileMissing())
        return;
    m_state.textShown = !m_state.textShown;
    if (m_state.textShown) {
        m_display.showTextOverlay();
        m_actions.searchGaps();
    } else {
        m_display.hideTextOverlay();
    }
    if (!m_state.infoTextShown) {
        if (m_state.infoTextPresent)
            m_display.showInfoText();
        else
            m_state.infoTextShown = true;
    } else {
        m_state.infoTextShown = false;
        if (m_state.infoTextPresent) m_display.hideInfoText();
    }
    if (zoomed()) m_display.showPage();
}

void Navigator::label6Click() {
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label6"));
        return;
    }
    if (zoomed()) return;
    if (m_state.examMode) return say(text::locked());
    if (m_state.slideshowOn) return say(text::stopSlideshow());
    if (m_state.pictureFormat != 0) return say(standardFormatFirst());
    if (m_state.transitionsOn) return say(transitionsOffFirst());
    if (m_state.pageScriptRunning) return;
    m_actions.print();
}

bool Navigator::slideshowMenuGuardsPass() {
    if (m_state.freeNavigation || !m_state.backAllowed) return say(text::locked()), false;
    if (m_state.gapTextOnPage || m_state.plotterActive || m_state.clickQuizShow)
        return say(text::locked()), false;
    if (m_state.settingsLocked && !m_state.autoSlideshow) return say(text::locked()), false;
    if (m_state.pageScriptRunning) return say(text::locked()), false;
    return true;
}

void Navigator::label9Click() {
    if (zoomed()) return;
    if (!slideshowMenuGuardsPass()) return;
    m_actions.openSlideshowMenu();
}

void Navigator::label27Click() {
    if (zoomed() || m_state.externalPlayer) return;
    if (m_state.slideshowOn) return say(text::stopSlideshow());
    pictureShowKey(Qt::Key_F7, Shift::Plain);
}

void Navigator::label7Click() {
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label7"));
        return;
    }
    if (zoomed()) return;
    if (m_state.slideshowOn) return say(text::stopSlideshow());
    if (m_state.pageScriptRunning) return;
    m_actions.showVoiceRecorder();
}

void Navigator::repeatPage() {
    if (zoomed()) {
        m_display.restoreFit();
        m_state.zoomFactor = 1.0;
        return;
    }
    m_state.zoomFactor = 1.0;
    if (m_state.examMode) return say(text::locked());
    if (m_state.quadrixPanelRestorePending) {
        m_actions.restoreQuadrixPanel();
        return;
    }
    if (m_state.slideshowOn) return say(text::stopSlideshow());
    if (m_state.clicksUsedUp) return say(text::locked());
    if (m_state.quadrixPanel || m_state.plotterActive) return say(text::locked());
    if (m_state.gapTextOnPage && !m_state.computingGaps) return say(text::locked());
    if (m_state.mediaPictureShown && !m_state.computingGaps && !m_state.contentsLineJump)
        return say(text::locked());
    m_actions.hideBrightnessPanel();
    m_state.evaluated = false;
    if (m_state.quadrixPage && m_state.quadrixPageCounter > 0) --m_state.quadrixPageCounter;
    const bool mediaPicture = m_state.mediaPictureShown;
    m_display.showPage();
    if (mediaPicture) m_actions.showMediaPicture();
}

void Navigator::label8Click() {
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label8"));
        return;
    }
    repeatPage();
}

void Navigator::label28Click() {
    if (m_state.chessMode) {
        m_actions.chessLabel(QStringLiteral("Label28"));
        return;
    }
    if (m_state.slideshowOn || m_display.currentKind() != PageKind::Picture || m_state.graphicClickPage)
        return;
    m_actions.zoom();
}

void Navigator::endShow() {
    if (m_state.pageScriptRunning) return;
    endWithResult();
}

void Navigator::label10Click() {
    endShow();
}

void Navigator::resetToStartScreen() {
    // Kind, speed and steps of the transitions and the player choice last for the program run.
    const int kind = m_state.transitionKind, speed = m_state.transitionSpeed, steps = m_state.transitionSteps;
    const bool externalPlayer = m_state.externalPlayer;
    const bool fromPack = m_state.startedFromPack;
    m_state.resetShow();
    m_state.transitionKind = kind;
    m_state.transitionSpeed = speed;
    m_state.transitionSteps = steps;
    m_state.externalPlayer = externalPlayer;
    m_state.startedFromPack = fromPack;
    m_videoSize = 2;
    m_mediaPictureHiddenOnPage = -1;
    m_content.clear();
    m_display.clearStage();
    m_actions.stopPlayer();
    m_actions.resetToStartScreen();
}

// ---- slideshow ----

// The transition dialogs refuse a locked page and do nothing on a media or
// document page; the speed dialog needs transitions switched on.
void Navigator::transitionDialog(void (ShowActions::*dialog)()) {
    if (m_state.settingsLocked) return say(text::locked());
    if (m_display.currentKind() == PageKind::External) return;
    if (dialog == &ShowActions::chooseSpeed && !m_state.transitionsOn)
        return say(QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !"));
    (m_actions.*dialog)();
}

void Navigator::menuAllParameters() {
    if (m_state.pageScriptRunning || m_state.slideshowOn) return;
    transitionDialog(&ShowActions::chooseAllParameters);
}

void Navigator::menuPictureFormat() {
    if (m_state.pageScriptRunning || m_state.slideshowOn) return;
    m_display.choosePictureFormat();
}

void Navigator::menuTransitions() {
    if (m_state.pageScriptRunning || m_state.slideshowOn) return;
    transitionDialog(&ShowActions::chooseTransition);
}

void Navigator::menuSpeed() {
    if (m_state.pageScriptRunning) return;
    transitionDialog(&ShowActions::chooseSpeed);
}

void Navigator::menuSlideshowOn() {
    if (m_state.pageScriptRunning || m_state.slideshowOn) return;
    m_state.slideshowOn = true;
    m_actions.setTopMost(false);
    slideshowControlStep();
}

void Navigator::menuSlideshowOff() {
    m_actions.setTopMost(true);
    if (!m_state.slideshowOn || m_state.pageScriptRunning) return;
    m_state.slideshowOn = false;
    slideshowControlStep();
}

void Navigator::slideshowControlStep() {
    m_actions.hideBrightnessPanel();
    StageView& stage = m_display.stage();
    if (!m_state.slideshowOn) {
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
    m_state.slideIntervalMs = s * 1000;
    m_display.showPage();
    stage.timerIntervalMs = m_state.slideIntervalMs;
    stage.timerOn = true;
}

void Navigator::choosePresentationTime() {
    // Esc leaves the input box with its default, the time set now.
    const QString current = QString::number(m_state.slideIntervalMs / 1000);
    const auto seconds = answerInteger(m_dialogs
                                           .input(QStringLiteral("Darbietungszeit (3 bis 10 Sekunden)"),
                                                  QStringLiteral("der Bilder einer Slideshow\r "), current)
                                           .value_or(current));
    const int s = seconds && *seconds >= 3 && *seconds <= 10 ? *seconds : 5;
    m_state.slideIntervalMs = s * 1000;
    m_display.stage().timerIntervalMs = m_state.slideIntervalMs;
}

void Navigator::timer1Timer() {
    StageView& stage = m_display.stage();
    if (!m_state.slideshowOn) {
        stage.timerOn = false;
        return;
    }
    if (m_state.pageCount <= 0) return;
    const bool playedInternally = m_display.externalPlayedInternally();
    if (m_state.externalPage && !playedInternally && !m_state.pageHasSound) return;
    if ((m_state.pageHasSound || playedInternally) && m_actions.playerPlaying()) return;
    if (m_state.backSoundPresent && m_state.backSoundEnabled && !m_actions.playerPlaying())
        m_actions.startBackgroundSound();
    m_display.hideTextOverlay();
    m_state.textShown = false;
    m_state.pageIndex = m_state.pageIndex + 1 >= m_state.pageCount ? 0 : m_state.pageIndex + 1;
    if (m_state.randomTransitions && m_state.pageIndex % 3 == 1)
        m_state.transitionKind = QRandomGenerator::global()->bounded(1, 9);
    m_display.showPage();
}

// ---- keys ----

void Navigator::formKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_state.showRunning) return;
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    const Shift shift = m == Qt::ControlModifier ? Shift::Ctrl
                        : m == Qt::ShiftModifier ? Shift::Shift
                                                 : Shift::Plain;
    if (m_state.chessMode) {
        if (key == Qt::Key_F1 || key == Qt::Key_F2) m_actions.chessKey(key);
        return;
    }
    if (m_state.askShow)
        questionShowKey(key, shift);
    else
        pictureShowKey(key, shift);
}

void Navigator::questionShowKey(int key, Shift shift) {
    if (key == Qt::Key_F6 && shift == Shift::Plain) {
        m_actions.startVolumeControl();
    } else if (key == Qt::Key_F10 && shift == Shift::Plain) {
        m_actions.setGraphicsFontLarge(false);
        say(QStringLiteral("Grafik-Fontsize normal !"));
    } else if (key == Qt::Key_F10 && shift == Shift::Ctrl) {
        m_actions.setGraphicsFontLarge(true);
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
                                        QString::number(m_state.textSizeChange));
    if (!answer) return;
    bool ok = false;
    int change = answer->trimmed().isEmpty() ? 0 : answer->trimmed().toInt(&ok);
    if (!ok || change < -6 || change > 6) change = 0;
    m_state.textSizeChange = change;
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
        if (!m_state.settingsLocked) return false;
        say(text::locked());
        return true;
    };
    switch (key) {
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: // the same key with Shift on a German keyboard
        if (lockedBySettings()) return;
        if (m_display.stage().overlayVisible) {
            m_display.hideTextOverlay();
            m_state.textShown = false;
        }
        if (m_state.pageScriptRunning) return;
        if (m_state.pictureFormat != 0) return say(standardFormatFirst());
        if (m_state.transitionsOn) return say(transitionsOffFirst());
        if (m_state.slideshowOn) return say(text::stopSlideshow());
        m_actions.toggleBrightnessPanel();
        return;
    case Qt::Key_Alt:
        if (m_state.externalPlayer) return;
        m_videoSize = m_videoSize == 1 ? 2 : 1;
        m_actions.setVideoSize(m_videoSize);
        say(m_videoSize == 1 ? QStringLiteral("Originale, interne Videogröße")
                             : QStringLiteral("Alternative, interne Videogröße"));
        return;
    case Qt::Key_V:
        if (shift != Shift::Plain) return;
        if (m_state.gapTestActive || m_state.externalPlayer) return;
        m_videoFrame = !m_videoFrame;
        m_actions.setVideoFrame(m_videoFrame);
        say(m_videoFrame ? QStringLiteral("Interner Videoplayer MIT Rahmen")
                         : QStringLiteral("Interner Videoplayer OHNE Rahmen"));
        return;
    case Qt::Key_Escape:
        if (shift != Shift::Plain) return;
        if (m_state.quadrixScriptPage) return say(QStringLiteral("Prozess abgebrochen !"));
        m_actions.hideBrightnessPanel();
        resetToStartScreen();
        m_state.startedFromPack = false;
        return;
    case Qt::Key_H:
        if (shift == Shift::Ctrl) m_actions.setFramed(false);
        return;
    case Qt::Key_T:
        if (shift == Shift::Ctrl) m_actions.setFramed(true);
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
            if (m_state.examMode && m_state.gapTextOnPage && !m_state.evaluated)
                return say(text::evaluateFirst());
            if (m_state.pageScriptRunning) return;
            m_actions.hideQuadrixHelp();
            m_actions.hideBrightnessPanel();
            m_state.mediaPanelOn = false;
            nextPage();
        } else if (shift == Shift::Shift) {
            if (lockedBySettings()) return;
            if (m_state.transitionsOn) return say(QStringLiteral("Zuerst Blenden [F2] ausschalten ..."));
            if (m_state.slideshowOn) return say(QStringLiteral("Zuerst die Show mit [~] anhalten ..."));
            m_display.toggleFitToScreen();
        } else {
            m_display.choosePictureFormat();
        }
        return;
    case Qt::Key_F2:
        if (shift == Shift::Ctrl) {
            closeInfoText();
            if (!previousGuardsPass(true)) return;
            m_actions.hideQuadrixHelp();
            m_actions.hideBrightnessPanel();
            m_state.mediaPanelOn = false;
            previousPage();
        } else if (shift == Shift::Shift) {
            transitionDialog(&ShowActions::chooseTransition);
        } else {
            transitionDialog(&ShowActions::chooseAllParameters);
        }
        return;
    case Qt::Key_F3:
        if (shift == Shift::Ctrl) {
            if (lockedBySettings()) return;
            m_actions.hideBrightnessPanel();
            resetToStartScreen();
            m_state.startedFromPack = false;
        } else if (shift == Shift::Shift) {
            if (lockedBySettings()) return;
            choosePresentationTime();
        } else {
            if (!slideshowMenuGuardsPass()) return;
            m_actions.openSlideshowMenu();
            slideshowControlStep();
        }
        return;
    case Qt::Key_F4:
        if (lockedBySettings()) return;
        if (shift == Shift::Shift) {
            m_actions.toggleNavigator();
            return;
        }
        m_state.subtitlesOn = !m_state.subtitlesOn;
        say(m_state.subtitlesOn ? QStringLiteral("Ab nächstem Bild sind etwaige Untertitel eingeblendet !")
                                : QStringLiteral("Ab nächstem Bild sind etwaige Untertitel ausgeblendet !"));
        return;
    case Qt::Key_F5:
        if (!m_state.backSoundPresent || m_state.pageHasSound || m_state.externalPage) return;
        m_state.backSoundEnabled = !m_state.backSoundEnabled;
        if (m_state.backSoundEnabled) {
            m_actions.startBackgroundSound();
            say(QStringLiteral("Etwaige Hintergrundmusik eingeschaltet !"));
        } else {
            m_actions.stopBackgroundSound();
            say(QStringLiteral("Etwaige Hintergrundmusik ausgeschaltet !"));
        }
        return;
    case Qt::Key_F6:
        m_actions.startVolumeControl();
        return;
    case Qt::Key_F7:
        if (m_state.externalPlayer || m_state.slideshowOn || (!m_state.pageHasSound && !m_state.externalPage))
            return;
        if (m_display.currentName().contains(QStringLiteral(".wmv")) && platform::isVersion5()) return;
        m_state.mediaPanelOn = !m_state.mediaPanelOn;
        m_actions.toggleMediaPanel();
        return;
    case Qt::Key_F8:
        m_state.externalPlayer = !m_state.externalPlayer;
        say(m_state.externalPlayer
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
                QStringLiteral(" 0 bis 1000 (Standard = 10) "), QString::number(m_state.zoomTimeMs)));
            if (ms && *ms >= 0 && *ms <= 1000) m_state.zoomTimeMs = *ms;
        } else if (shift == Shift::Ctrl) {
            const auto a = answerInteger(m_dialogs.input(QStringLiteral(" Blenden-Beschleunigung "),
                                                         QStringLiteral(" 1,2,3 (Standard = 1) "),
                                                         QString::number(m_state.transitionAcceleration)));
            if (a && *a >= 1 && *a <= 3) m_state.transitionAcceleration = *a;
        } else {
            m_state.settingsLocked = false;
        }
        return;
    default:
        return;
    }
}

} // namespace runner
