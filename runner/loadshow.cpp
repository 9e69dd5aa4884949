#include "runner/loadshow.h"

#include "richtext/rtfreader.h"
#include "system/textfile.h"

namespace runner {

void ShowContent::clear() {
    archive.clear();
    files = ShowFiles();
    scriptText.clear();
    titleText.clear();
    searchText.clear();
    chessFigures.clear();
    chessFolder.clear();
    infoText.clear();
    askText.clear();
}

QString examModeMessage() {
    return QStringLiteral("Im \"Prüfungsmodus\" ist nur Vorwärtsblättern [>] möglich!");
}

namespace {
QString readShowText(const ShowFiles& files, const QString& name) {
    return platform::readCp1252File(files.path(name));
}
} // namespace

void loadShow(ShowState& state, ShowContent& content, const QStringList& archiveLines, const ShowPorts& ports,
              platform::Dialogs& dialogs) {
    const QString folder = state.showFolder;
    const bool fromPack = state.startedFromPack;
    const bool externalPlayer = state.externalPlayer; // F8 holds for the program run
    // The transition choice outlasts a show, as it outlasts the start screen.
    const int kind = state.transitionKind, speed = state.transitionSpeed, steps = state.transitionSteps;
    state.resetShow();
    state.showFolder = folder;
    state.startedFromPack = fromPack;
    state.externalPlayer = externalPlayer;
    state.transitionKind = kind;
    state.transitionSpeed = speed;
    state.transitionSteps = steps;
    state.showRunning = true;
    content.clear();
    content.files.setFolder(folder);

    ports.window.enterShowWindow();

    content.archive.load(archiveLines);
    state.pageCount = content.archive.pageCount();
    state.pageIndex = 0;

    const ShowFiles& files = content.files;
    if (files.exists(QStringLiteral("backsound.mp3"))) {
        state.backSoundPresent = true;
        if (state.backSoundEnabled) ports.media.startBackgroundSound();
    }
    if (files.exists(QStringLiteral("titel.txt"))) {
        state.titleTextPresent = true;
        content.titleText = readShowText(files, QStringLiteral("titel.txt"));
    }
    if (files.exists(QStringLiteral("infotext.rtf"))) {
        state.infoTextPresent = true;
        richtext::readRtfFile(files.path(QStringLiteral("infotext.rtf")), content.infoText);
    }
    if (files.exists(QStringLiteral("script.txt")))
        content.scriptText = readShowText(files, QStringLiteral("script.txt"));
    if (files.exists(QStringLiteral("asktext.rtf")) && !state.infoTextPresent) {
        state.askShow = true;
        richtext::readRtfFile(files.path(QStringLiteral("asktext.rtf")), content.askText);
        state.backAllowed = content.askText.toPlainText().contains(QLatin1Char('~'));
    }
    if (files.exists(QStringLiteral("search.txt")) && !state.askShow) {
        state.clickQuizShow = true;
        content.searchText = readShowText(files, QStringLiteral("search.txt"));
        if (content.searchText.contains(QStringLiteral("??"))) {
            state.examMode = true;
            dialogs.message(examModeMessage());
        }
    }
    if (files.exists(QStringLiteral("schach0.jpg")) && !state.askShow) {
        state.chessMode = true;
        content.chessFolder = folder;
        state.chessReplay = files.exists(QStringLiteral("schach1.jpg"));
        ports.chess.setupChess();
    }
    if (files.exists(QStringLiteral("fschach.txt")) && !state.askShow)
        content.chessFigures = readShowText(files, QStringLiteral("fschach.txt"));
}

} // namespace runner
