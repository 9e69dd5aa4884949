/*
 * Fills the show's state and content from the archive lines and from the special files that exist
 * in the show folder. The order of the checks carries the rules: infotext.rtf is looked for before
 * asktext.rtf and shuts it out, and a question show shuts out the click quiz and the chess files
 * after it. Texts go into ShowContent, flags into ShowState, and window, sound and chess are
 * driven through the ports.
 */
#include "runner/loadshow.h"

#include "richtext/rtfreader.h"
#include "system/textfile.h"

namespace runner {

// Replaces files with an empty ShowFiles, so its folder has to be set again before use.
// comingFiles, waitForFile and fileIsOut are left alone, and loadShow() hands them to the new
// object.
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
// Windows-1252 as the shows have always been written, or UTF-8 as editors
// save them today (1252 text with umlauts is never valid UTF-8).
QString readShowText(const ShowFiles& files, const QString& name) {
    return platform::readTextFileAnyEncoding(files.path(name));
}
} // namespace

void loadShow(ShowState& state, ShowContent& content, const QStringList& archiveLines, const ShowPorts& ports,
              platform::Dialogs& dialogs) {
    // Copied before the reset, so the path does not depend on what resetShow() does to the state.
    const QString folder = state.run.showFolder;
    state.resetShow(); // the program run's choices (transitions, F8, ...) stay
    state.show.showRunning = true;
    content.clear();
    content.files.setFolder(folder);
    content.files.setComing(content.comingFiles, content.waitForFile, content.fileIsOut);

    ports.window.enterShowWindow();

    content.archive.load(archiveLines);
    state.show.pageCount = content.archive.pageCount();
    state.show.pageIndex = 0;

    const ShowFiles& files = content.files;
    if (files.exists(QStringLiteral("backsound.mp3"))) {
        // The file's presence is recorded even when background sound is switched off; only the
        // start depends on that setting.
        state.show.backSoundPresent = true;
        if (state.run.backSoundEnabled) ports.media.startBackgroundSound();
    }
    if (files.exists(QStringLiteral("titel.txt"))) {
        state.show.titleTextPresent = true;
        content.titleText = readShowText(files, QStringLiteral("titel.txt"));
    }
    if (files.exists(QStringLiteral("infotext.rtf"))) {
        state.show.infoTextPresent = true;
        richtext::readRtfFile(files.path(QStringLiteral("infotext.rtf")), content.infoText);
    }
    if (files.exists(QStringLiteral("script.txt")))
        content.scriptText = readShowText(files, QStringLiteral("script.txt"));
    if (files.exists(QStringLiteral("asktext.rtf")) && !state.show.infoTextPresent) {
        state.show.kind = ShowKind::Question;
        richtext::readRtfFile(files.path(QStringLiteral("asktext.rtf")), content.askText);
        // A "~" anywhere in the text allows paging back. The plain text is searched because "\~"
        // is a control symbol in the RTF source.
        state.page.backAllowed = content.askText.toPlainText().contains(QLatin1Char('~'));
    }
    if (files.exists(QStringLiteral("search.txt")) && !state.show.askShow()) {
        state.show.kind = ShowKind::ClickQuiz;
        content.searchText = readShowText(files, QStringLiteral("search.txt"));
        if (content.searchText.contains(QStringLiteral("??"))) {
            state.show.examMode = true;
            dialogs.message(examModeMessage());
        }
    }
    if (files.exists(QStringLiteral("schach0.jpg")) && !state.show.askShow()) {
        // chessMode is a flag beside the show's kind, so the kind chosen above stays. schach1.jpg
        // counts only when schach0.jpg is there too.
        state.show.chessMode = true;
        content.chessFolder = folder;
        state.show.chessReplay = files.exists(QStringLiteral("schach1.jpg"));
        // Called once the chess folder and the replay flag are set.
        ports.chess.setupChess();
    }
    if (files.exists(QStringLiteral("fschach.txt")) && !state.show.askShow())
        content.chessFigures = readShowText(files, QStringLiteral("fschach.txt"));
}

} // namespace runner
