/*
 * Builds each page of a running show into the stage view, which holds the picture, its position,
 * the overlay, the subtitle and the timer. showPage sets the page's state, ends the old media,
 * settles the sound and the transition, and then picks one of four builders by file name. Beside
 * the shown picture the stage keeps a work picture, from which a page is put back when a text or
 * info overlay closes. Media, tests, scripts and transitions are reached through the ports, and
 * ShowState carries the settings shared with them. Pictures pass through a look-ahead store, which
 * showPage fills with the neighbouring pages at its end.
 */
#include "runner/pagedisplay.h"

#include "richtext/rtfreader.h"
#include "runner/helptexts.h"
#include "runner/media/mediacontroller.h"
#include "runner/picturefit.h"
#include "runner/pixels/transition.h"
#include "runner/screenlayout.h"
#include "runner/transitions/slideshow.h"
#include "system/pictureloader.h"
#include "system/textfile.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace runner {
namespace {

// Size in pixels of a drawn title and of the black area, which also stands in for a picture that
// cannot be decoded.
constexpr QSize kDrawingArea(1000, 750);

// A new QImage holds undefined pixels, so the fill has to come before it is shown.
QImage blackImage(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// The result keeps its dot: "plan.pdf" gives ".pdf", and a name without a dot gives an empty
// string. The name must be in lower case already, since the result is compared with lower-case
// extensions.
QString extensionOf(const QString& lowerName) {
    const qsizetype dot = lowerName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : lowerName.mid(dot);
}

} // namespace

// Light yellow, shared by the info text, the text overlay of a show with info texts, and titles in
// the navy style.
QColor infoColour() {
    return QColor(255, 255, 225);
}

PageDisplay::PageDisplay(ShowState& state, ShowContent& content, const ShowPorts& ports,
                         platform::Dialogs& dialogs, platform::ScreenInfo screen)
    : m_state(state), m_content(content), m_ports(ports), m_dialogs(dialogs), m_screen(screen) {
}

QString PageDisplay::pictureFormatPrompt() {
    return QStringLiteral(
        " [0] = Standard-Bildgröße \r [1] = Mittlere Bildgröße \r [2] = Maximale Bildgröße \r ");
}

// Forgets the page shown last as well as its picture. With the external file and the sound flag
// gone, the next showPage neither ends media for that page nor stops the player on its account.
void PageDisplay::clearStage() {
    m_stage = StageView();
    m_stage.picture = blackImage(kDrawingArea);
    m_stage.picturePos = centred(kDrawingArea, screenSize());
    m_stage.workPicture = m_stage.picture;
    m_overlay.clear();
    m_name.clear();
    m_params.clear();
    m_externalFile.clear();
    m_externalInternal = false;
    m_previousHadSound = false;
    m_fullPicture = QImage();
    m_ahead.clear();
}

// The order of the steps counts. Extra mode has to be known before the lock is set,
// endPreviousMedia needs the external file of the page before, pageSound finds the text files the
// builders open, and the page's own transition must be set before a builder runs it.
void PageDisplay::showPage() {
    if (m_state.show.pageCount <= 0 || m_content.archive.pageCount() == 0) return; // nothing to index
    // An index outside the archive is moved to the nearest page and written back, so that later
    // readers see the page really shown. With 5 pages, 7 becomes 4 and -1 becomes 0.
    m_state.show.pageIndex = qBound(0, m_state.show.pageIndex, m_content.archive.pageCount() - 1);
    const int index = m_state.show.pageIndex;
    const int pageNumber = index + 1;

    // A fresh page: no zoom, no subtitle, the counter.
    m_state.page.zoomFactor = 1.0;
    // The value that picture and drawing pages put back into transitionsOn after their directive.
    // A transition of the page's own sets both, so the switch then stays on.
    m_state.page.transitionsOnOwn = m_state.show.transitionsOn;
    m_stage.subtitleVisible = false;
    m_stage.subtitle.clear();
    if (m_state.show.slideshowOn) m_stage.timerIntervalMs = m_state.show.slideIntervalMs;
    m_stage.counter =
        QString::number(pageNumber) + QLatin1Char('/') + QString::number(m_state.show.pageCount);

    // Trimmed and in lower case because the tests for the kind of page compare with lower-case
    // names.
    m_name = m_content.archive.pageName(index).trimmed().toLower();
    m_params = m_content.archive.pageParams(index).trimmed();

    // Extra and normal pages, the settings lock, the automatic slideshow.
    applyExtraAndNorm(m_params);
    if (!m_state.show.askShow()) m_state.page.backAllowed = true;
    // The lock is set afresh for each page. After this a transition of the page's own may still
    // close it.
    m_state.show.settingsLocked = m_state.page.extraMode;
    decideAutoSlideshow(m_params);

    // The directive or page script to run, and a graphic click page.
    m_state.page.pageScriptRunning = false;
    m_state.page.graphicClickPage = false;
    m_state.page.gapTextOnPage = false; // the gaps of the page before do not lock this one
    m_directivePending = false;
    m_directive = PageDirective();
    m_directive.pageNumber = pageNumber;
    if (!m_params.isEmpty()) {
        const QStringList fields = parameterFields(m_params);
        // Field 1 is the directive and the fields from 2 on are its arguments; an empty field 1
        // means none. Title pages number their fields differently, so buildTitlePage decides this
        // again.
        if (fields.size() > 1 && !fields[1].isEmpty()) {
            m_directivePending = true;
            m_directive.directive = fields[1];
            m_directive.arguments = fields.mid(2);
        }
        if (hasKeyword(m_params, QStringLiteral("gq"))) {
            m_state.page.graphicClickPage = true;
            m_ports.testMode.loadClickSection(pageNumber);
        }
        // Keeps one character after "anim" and drops the rest: "anim2xy" becomes "anim2", while a
        // bare "anim" stays whole because left() stops at the end of the string.
        const qsizetype anim = m_directive.directive.toLower().indexOf(QStringLiteral("anim"));
        if (anim >= 0) {
            m_directive.directive = m_directive.directive.left(anim + 5);
            m_directive.scriptSection = true;
        }
    }

    // The previous page's media end; this page's sound and texts.
    endPreviousMedia();
    pageSound();

    // The page's own transition.
    pageTransitionSetting(m_params);

    // The kind of the page decides how it is built.
    m_titleRich = false;
    const QString path = m_content.files.path(m_name);
    m_fileMissing = path.isEmpty();
    // The title test comes first and does not ask for a file, so a name containing "titel" is a
    // title page whatever its extension. A name whose file is missing ends as a drawing page, and
    // so does backgraph.jpg even when its file is there.
    if (m_name.contains(QStringLiteral("titel"))) {
        m_kind = PageKind::Title;
        buildTitlePage();
    } else if (!m_fileMissing && m_name != QLatin1String("backgraph.jpg") && isPicturePageName(m_name)) {
        m_kind = PageKind::Picture;
        m_picturePath = path;
        buildPicturePage();
    } else if (!m_fileMissing && m_name != QLatin1String("backgraph.jpg")) {
        m_kind = PageKind::External;
        buildExternalPage();
    } else {
        m_kind = PageKind::Drawing;
        buildDrawingPage();
    }
    // Comes after the build because the keys of the neighbours use transitionsOn as the builder
    // leaves it.
    decodeNeighboursAhead();
}

// Shows the current page again after a change of settings and keeps a gap text that is open. The
// gap state and the lock are read first, since showPage resets both, and they return only if the
// overlay is still visible afterwards.
void PageDisplay::rebuildPage() {
    // showPage leaves a shown overlay in place but forgets the page's gaps; asked afresh they
    // would lose the typed answers, and forgotten a second "Bewerten" after [W] counts them twice.
    const bool gapsShown = m_state.page.gapTextOnPage && m_state.page.normalMode() && m_stage.overlayVisible;
    const bool locked = m_state.show.settingsLocked;
    showPage();
    if (!gapsShown || !m_stage.overlayVisible) return;
    showCanvas(); // the text lies on the black canvas, as [T] showed it
    m_state.page.gapTextOnPage = true;
    m_state.show.settingsLocked = locked;
}

// The mode lasts until another page changes it. "extra" counts only in an ask show, "norm" in any
// show, and a page with both ends in normal mode because "norm" is tested last. "norm" leaves
// extraMode as it is, and showPage takes the settings lock from that flag.
void PageDisplay::applyExtraAndNorm(const QString& params) {
    if (m_state.show.askShow() && hasKeyword(params, QStringLiteral("extra"))) {
        m_state.page.extraMode = true;
        m_state.page.mode = PageMode::Extra;
    }
    if (hasKeyword(params, QStringLiteral("norm"))) {
        m_state.page.mode = PageMode::Normal;
        m_state.page.quadrixPageCounter = 0;
        m_ports.media.hideMediaPicture();
    }
    // In extra mode every page shown is the next question page of the show.
    m_state.page.quadrixPage = m_state.show.askShow() && !m_state.page.normalMode();
}

// Starts the slideshow on the first page if its parameters hold "gc", and ends it on the last
// page. autoSlideshowDone keeps a return to the first page from asking and starting again.
void PageDisplay::decideAutoSlideshow(const QString& params) {
    if (m_state.show.pageIndex == 0 && !m_state.show.clickQuizShow() && !m_state.run.autoSlideshowDone &&
        hasKeyword(params, QStringLiteral("gc"))) {
        m_state.run.autoSlideshowDone = true;
        m_dialogs.message(autoSlideshowText());
        m_state.show.autoSlideshow = true;
        m_state.show.slideshowOn = true;
        m_state.show.slideIntervalMs = 3000;
        m_stage.timerIntervalMs = 3000;
        m_stage.timerOn = true;
    }
    // In a show of one page index 0 is also the last page, so a slideshow started above is
    // switched off in the same call.
    if (m_state.show.pageIndex + 1 == m_state.show.pageCount && m_state.show.autoSlideshow) {
        m_state.show.slideshowOn = false;
        m_stage.timerOn = false;
    }
}

// Works on what the page before left in m_externalFile, so it must run before buildExternalPage
// stores a new path. Rebuilding an external page therefore ends its media and opens it anew.
void PageDisplay::endPreviousMedia() {
    if (!m_externalFile.isEmpty()) {
        if (m_externalInternal)
            m_ports.media.stopPlayer();
        else
            m_ports.media.endAssociatedProgram(m_externalFile);
    }
    m_state.page.externalPage = false;
    m_externalFile.clear();
    m_externalInternal = false;
}

// Background sound fills the silence, and a sound of the page's own takes its place. After a page
// with sound the player is stopped and the background sound started again, before it is known
// whether this page brings its own.
void PageDisplay::pageSound() {
    const bool backSoundMayPlay = m_state.show.backSoundPresent && m_state.run.backSoundEnabled;
    if (backSoundMayPlay && !m_ports.media.playerPlaying()) m_ports.media.startBackgroundSound();
    if (m_previousHadSound) {
        m_ports.media.stopPlayer();
        if (backSoundMayPlay) m_ports.media.startBackgroundSound();
    }
    m_state.page.pageHasSound = false;
    // Looked up by the page's name and its number counted from 1. The text files found here are
    // the ones showTextOverlay opens later.
    const PageCompanions companions = findCompanions(m_content.files, m_name, m_state.show.pageIndex + 1);
    m_textFile = companions.textFile;
    m_richTextFile = companions.richTextFile;
    if (!companions.soundFile.isEmpty()) {
        m_state.page.pageHasSound = true;
        m_ports.media.stopPlayer();
        m_ports.media.playPageSound(m_content.files.path(companions.soundFile));
    }
    m_previousHadSound = m_state.page.pageHasSound;
    // Set after the search for a sound because the interval depends on it. drawTitle may replace
    // it with one based on the number of lines.
    m_stage.timerIntervalMs =
        transitions::timer1IntervalForPage(m_state.show.slideIntervalMs, m_state.page.pageHasSound);
}

// A page without its own transition changes nothing here, so kind, speed and steps stay as they
// were set before.
void PageDisplay::pageTransitionSetting(const QString& params) {
    const auto own = pageTransition(params);
    if (!own) return;
    m_state.run.transitionKind = own->kind;
    // A recorded speed above 0 wins over the page's speed; the number of steps follows the page's
    // speed in either case.
    m_state.run.transitionSpeed = m_state.run.recordedSpeed > 0 ? m_state.run.recordedSpeed : own->speed;
    m_state.run.transitionSteps = pixels::stepsForSpeed(own->speed);
    m_state.show.transitionsOn = true;
    m_state.page.transitionsOnOwn = true;
    m_state.show.settingsLocked = true;
}

// The page's picture from the worker when it has it ready, else read and
// fitted now; kept either way for a page change back to it.
FittedStagePicture PageDisplay::takePicture(const PictureShowing& showing) {
    // The key joins the path with the screen size, the transition switch and the picture format,
    // because the stored picture is already fitted for them.
    const PictureKey key = pictureKeyOf(m_picturePath, showing);
    std::optional<PreparedPicture> ready = m_decodeAhead ? m_ahead.take(key) : std::nullopt;
    PreparedPicture picture = ready ? std::move(*ready) : preparePicture(key);
    // Bytes, size and full picture stay with the page, so that a later refit need not read the
    // file again.
    m_pictureBytes = picture.bytes;
    m_pictureSize = picture.own;
    m_fullPicture = picture.full;
    // Copied out before keep() moves the picture away.
    const FittedStagePicture fitted = picture.fitted;
    if (m_decodeAhead) m_ahead.keep(std::move(picture));
    return fitted;
}

namespace {
// The lower-case name of page `index` when it is a picture page (as showPage tells them), else empty.
QString picturePageName(const ShowArchive& archive, int index) {
    // A change to the tests in showPage has to be made here too; otherwise pages are decoded ahead
    // in vain or left out.
    const QString name = archive.pageName(index).trimmed().toLower();
    if (name.contains(QStringLiteral("titel")) || name == QLatin1String("backgraph.jpg") ||
        !isPicturePageName(name))
        return {};
    return name;
}
} // namespace

// The file of page `index` when it is a picture page, else empty.
QString PageDisplay::picturePageFile(int index, bool wait) const {
    const QString name = picturePageName(m_content.archive, index);
    if (name.isEmpty()) return {};
    return wait ? m_content.files.path(name) : m_content.files.pathIfOut(name);
}

// The key page `index` of `archive` will be shown with, as far as it is known
// before the page is built.
PictureKey PageDisplay::aheadKey(const ShowArchive& archive, int index, const QString& path) const {
    // A transition of the neighbour's own counts as switched on, since pageTransitionSetting will
    // switch it on before that page is built. If the settings change before then, takePicture asks
    // with another key and prepares the picture itself.
    const bool transitions =
        m_state.show.transitionsOn || pageTransition(archive.pageParams(index).trimmed());
    return pictureKeyOf(path, {screenSize(), transitions, m_state.run.pictureFormat});
}

// The pages a step, the slideshow or a wrap-around goes to next are decoded
// while this one is shown, fitted as they will be shown.
void PageDisplay::decodeNeighboursAhead() {
    if (!m_decodeAhead) return;
    if (m_kind != PageKind::Picture) m_ahead.leaveStage();
    const int count = m_content.archive.pageCount();
    const int index = m_state.show.pageIndex;
    std::vector<PictureKey> wanted;
    for (const int step : {1, -1}) {
        // Wraps at both ends: with 5 pages, index 4 leads to 0 and 3, and index 0 to 1 and 4. A
        // single page finds itself and is skipped below; with two pages both steps give the same
        // neighbour.
        const int neighbour = (index + step + count) % count;
        const QString path = picturePageFile(neighbour, false);
        if (neighbour == index || path.isEmpty()) continue;
        wanted.push_back(aheadKey(m_content.archive, neighbour, path));
    }
    m_ahead.prefetch(wanted);
}

// Can run before the show is loaded, because it reads the lines into an archive of its own and
// leaves m_content alone. It does nothing when there are no pages, the first is not a picture page
// or its file has no path yet.
void PageDisplay::decodeFirstPageAhead(const QStringList& archiveLines, const QString& folder) {
    if (!m_decodeAhead) return;
    ShowArchive archive;
    archive.load(archiveLines);
    if (archive.pageCount() == 0) return;
    const QString name = picturePageName(archive, 0);
    const QString path = name.isEmpty() ? QString() : ShowFiles(folder).pathIfOut(name);
    if (!path.isEmpty()) m_ahead.prepare(aheadKey(archive, 0, path));
}

// Switching off also drops what is already prepared; from then on takePicture reads and fits each
// picture when its page is shown.
void PageDisplay::setDecodeAhead(bool on) {
    m_decodeAhead = on;
    if (!on) m_ahead.clear();
}

// Decoded at the first request from the bytes takePicture kept, then held for later calls. On
// other kinds of page nothing is decoded and the stored image is returned as it is.
QImage PageDisplay::fullPicture() {
    if (m_fullPicture.isNull() && m_kind == PageKind::Picture)
        m_fullPicture = platform::loadPicture(m_pictureBytes);
    return m_fullPicture;
}

void PageDisplay::buildPicturePage() {
    buildPicture(false);
    showSubtitle();
    runDirective(false);
    // Puts the switch back to the page's value, whatever the directive did to it.
    m_state.show.transitionsOn = m_state.page.transitionsOnOwn;
    afterPageBuilt();
}

// Decodes (unless `refit`: only the fit changes) and puts the picture on the stage.
void PageDisplay::buildPicture(bool refit) {
    const QSize screen = screenSize();
    const PictureShowing showing{screen, m_state.show.transitionsOn, m_state.run.pictureFormat};
    // A refit works from the kept bytes and size. With transitions off it passes on the wish in
    // fitToScreen; with them on it passes none, and the fit is decided by fitStagePicture.
    const FittedStagePicture fitted =
        refit ? fitStagePicture(m_pictureBytes, m_pictureSize, m_fullPicture, showing,
                                m_state.show.transitionsOn ? std::nullopt
                                                           : std::optional<bool>(m_state.page.fitToScreen))
              : takePicture(showing);
    m_state.page.fitToScreen = fitted.fitToScreen;
    QImage shown = fitted.shown;
    QPoint pos = fitted.position;
    bool scroll = fitted.scrollBars;
    if (!shown.isNull()) m_state.page.scaleFactor = fitted.scaleFactor;
    if (!m_state.show.transitionsOn) {
        m_state.show.lastPageHadTransition = false;
    } else {
        // The effect from the picture on the stage to this one; the first
        // picture after switching transitions on comes without one.
        if (!refit && !shown.isNull()) m_ports.transitions.runTransition(m_stage.picture, shown);
        m_state.show.lastPageHadTransition = true;
    }
    if (shown.isNull()) {
        // A damaged, refused or unreadable picture: the page shows black.
        m_pictureSize = QSize(0, 0);
        // With the size at 0 x 0, restoreFit finds the picture no larger than the screen and asks
        // for no fit.
        m_state.page.scaleFactor = 1.0;
        shown = blackImage(kDrawingArea);
        pos = centred(kDrawingArea, screen);
        scroll = false;
    }
    // The stage changes only after the transition, which needs the old picture as its start. The
    // work copy is what a closing overlay puts back.
    m_stage.workPicture = shown;
    m_stage.workPos = pos;
    m_stage.picture = shown;
    m_stage.picturePos = pos;
    m_stage.scrollBars = scroll;
    m_stage.pictureVisible = m_state.page.normalMode(); // the text covers the page in extra mode
}

// Outside normal mode a page either opens its text and has the gaps searched or, in an ask show,
// becomes a question page. The counter rises before the panel is built, so the first question page
// after a reset to 0 is built with 1.
void PageDisplay::afterPageBuilt() {
    if (!m_state.page.normalMode() && !m_state.page.quadrixPage) {
        showTextOverlay();
        m_ports.testMode.searchGaps();
    }
    if (m_state.page.quadrixPage) {
        ++m_state.page.quadrixPageCounter;
        m_ports.quadrixPanel.buildQuestionPage();
    }
    // Has to come last: showTextOverlay stops the timer, and this starts it again in a slideshow.
    if (m_state.show.slideshowOn) m_stage.timerOn = true;
}

void PageDisplay::buildExternalPage() {
    showCanvas();
    // The black canvas becomes the work picture too, so closing an overlay on this page returns to
    // black and not to the page before.
    m_stage.workPicture = m_stage.picture;
    m_stage.workPos = m_stage.picturePos;
    showSubtitle();
    const QString ext = extensionOf(m_name);
    // pageSound may just have started a sound. It plays on beside a PDF, while other external
    // files stop the player first.
    if (ext != QLatin1String(".pdf")) m_ports.media.stopPlayer();
    m_state.page.externalPage = true;
    const QString path = m_content.files.path(m_name);
    // Stored before the file is opened and kept even if that fails. At the next page change
    // endPreviousMedia uses it, with m_externalInternal telling whether to stop the player or end
    // the program.
    m_externalFile = path;
    if (media::routeMediaPage(m_name, m_state.run.externalPlayer) == media::MediaRoute::Internal) {
        m_externalInternal = true;
        m_ports.media.playInternally(path);
    } else if (!m_ports.media.openWithAssociatedProgram(path)) {
        m_dialogs.message(QLatin1Char('"') + m_name + QStringLiteral("\" nicht gefunden !"));
    }
    m_state.show.lastPageHadTransition = false; // the next picture is a first picture
}

void PageDisplay::buildDrawingPage() {
    showBlackArea(kDrawingArea);
    const bool subtitlesOn = m_state.show.subtitlesOn;
    // Switched on just for the call of showSubtitle, so the user's own choice is unchanged
    // afterwards.
    if (m_name == QLatin1String("backgraph.jpg")) m_state.show.subtitlesOn = true;
    showSubtitle();
    m_state.show.subtitlesOn = subtitlesOn;
    runDirective(false);
    m_state.show.transitionsOn = m_state.page.transitionsOnOwn;
    if (m_state.show.slideshowOn) m_stage.timerOn = true;
}

// Sets the work picture as well, unlike showCanvas: the black area is the page itself, and a
// closed overlay returns to it.
void PageDisplay::showBlackArea(QSize size) {
    m_stage.picture = blackImage(size);
    m_stage.picturePos = centred(size, screenSize());
    m_stage.workPicture = m_stage.picture;
    m_stage.workPos = m_stage.picturePos;
    m_stage.scrollBars = false;
    m_stage.pictureVisible = true;
}

// Covers the whole black canvas with a white rich-text overlay on whichever stage is passed in.
// The timer stops even in a slideshow, and the work picture is left alone. A canvas 1000 wide on a
// screen 1920 wide starts at x = 460.
void setQuestionStage(StageView& stage, const platform::ScreenInfo& screen) {
    stage.subtitleVisible = false;
    stage.timerOn = false;
    const QSize canvas = pageCanvasSize(screen.height);
    stage.picture = QImage(canvas, QImage::Format_RGB32);
    stage.picture.fill(Qt::black);
    stage.picturePos = QPoint((screen.width - canvas.width()) / 2, (screen.height - canvas.height()) / 2);
    stage.scrollBars = false;
    stage.overlayInset = 10;
    stage.overlayRich = true;
    stage.overlayRect = QRect(stage.picturePos, canvas);
    stage.overlayColour = Qt::white;
    stage.overlayVisible = true;
}

// Replaces only the shown picture. The work picture must stay untouched here, or hideTextOverlay
// and hideInfoText could not bring the page back.
void PageDisplay::showCanvas() {
    const QSize canvas = pageCanvasSize(m_screen.height);
    m_stage.picture = blackImage(canvas);
    m_stage.picturePos = centred(canvas, screenSize());
    m_stage.scrollBars = false;
}

// Prefers an RTF file named like the page, shown as an overlay; without one it draws the lines
// that titleLines finds for the name in the title text.
void PageDisplay::buildTitlePage() {
    m_richTextFile.clear();
    const QStringList fields = parameterFields(m_params);
    // Cut at the first dot, not the last: "titel1.txt" and "titel1" both give "titel1.rtf", and
    // "titel.a.txt" gives "titel.rtf".
    const qsizetype dot = m_name.indexOf(QLatin1Char('.'));
    const QString rtfName =
        (dot < 0 ? m_name + QLatin1Char('.') : m_name.left(dot + 1)) + QStringLiteral("rtf");
    if (m_content.files.exists(rtfName)) {
        showBlackArea(kDrawingArea);
        m_titleRich = true;
        m_richTextFile = rtfName;
        // showTextOverlay takes a plain text before a rich one, so the plain name is set aside for
        // this call and put back afterwards.
        const QString plain = m_textFile;
        m_textFile.clear();
        showTextOverlay();
        m_textFile = plain;
        m_state.page.textShown = true;
    } else {
        const auto lines = titleLines(m_content.titleText, m_name);
        if (lines) drawTitle(*lines, fields);
    }
    // The directive of a title page is field 3; it runs only when field 2 is there.
    m_directivePending = fields.size() > 2 && !fields[1].isEmpty() && !fields[2].isEmpty();
    if (m_directivePending) {
        m_directive.directive = fields[2];
        // At most six arguments, fields 3 to 8, whereas other pages pass on every field from 2.
        m_directive.arguments = fields.mid(3, 6);
        m_directive.titlePage = true;
        // "anim" in its own directive field plays the page's section of script.txt too.
        if (fields[2].toLower().contains(QStringLiteral("anim"))) m_directive.scriptSection = true;
    }
    runDirective(true);
    if (!m_state.page.normalMode()) {
        // A rich title has its overlay open already. Opening it again could replace the title with
        // the plain text, whose name is back in m_textFile.
        if (!m_titleRich) showTextOverlay();
        m_ports.testMode.searchGaps();
    }
    if (m_state.show.slideshowOn) m_stage.timerOn = true;
}

void PageDisplay::drawTitle(const QStringList& lines, const QStringList& fields) {
    const TitleStyle style = titleStyle(fields);
    const QColor background = style.navyOnInfo ? infoColour() : QColor(64, 64, 64);
    const QColor text = style.navyOnInfo ? QColor(0, 0, 128) : QColor(Qt::white);
    // From 120 dots per inch a point covers more pixels while the page keeps its 1000 x 750, so
    // the font is two points smaller: 24 becomes 22.
    const int points = m_screen.dotsPerInch >= 120 ? style.fontSize - 2 : style.fontSize;

    QImage page(kDrawingArea, QImage::Format_RGB32);
    page.fill(background);
    QPainter p(&page);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, kDrawingArea.width() - 1, kDrawingArea.height() - 1);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    p.setFont(font);
    p.setPen(text);
    // Measured for the image itself, so that the line height matches what the painter draws on it.
    const QFontMetrics metrics(font, &page);
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('A'));
    const int lineHeight = metrics.height();
    // One line height stays free at the top. With a height of 40 and an ascent of 32 the first
    // baseline is at 72 and the second at 112. Lines are not wrapped.
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(2 * charWidth, (i + 1) * lineHeight + metrics.ascent(), lines[i]);
    p.end();

    m_stage.picture = page;
    m_stage.picturePos = centred(kDrawingArea, screenSize());
    m_stage.workPicture = page;
    m_stage.workPos = m_stage.picturePos;
    m_stage.scrollBars = false;
    m_stage.pictureVisible = true;
    // Replaces the interval pageSound set, this time counting the lines of the title.
    if (m_state.show.slideshowOn)
        m_stage.timerIntervalMs = transitions::timer1IntervalForPage(m_state.show.slideIntervalMs, false,
                                                                     static_cast<int>(lines.size()));
}

// The pending flag is not cleared here, so a second call for the same page would run the directive
// again.
void PageDisplay::runDirective(bool titlePage) {
    if (!m_directivePending) return;
    m_directive.titlePage = titlePage;
    m_ports.pageScript.runPageDirective(m_directive);
}

void PageDisplay::showSubtitle() {
    const bool wanted = m_state.show.subtitlesOn || m_name == QLatin1String("backgraph.jpg");
    if (wanted && !m_params.isEmpty()) {
        m_stage.subtitle = subtitleOf(m_params);
        // The panel's font grows with the window, so its width per character does too.
        const int fontSize = scaled(19, mainWindowScale(m_screen).geometry);
        // An estimate by the number of characters: at font size 19, ten characters get a width of
        // 190.
        m_stage.subtitleWidth = fontSize * static_cast<int>(m_stage.subtitle.size());
        m_stage.subtitleVisible = true;
    } else {
        m_stage.subtitleVisible = false;
    }
}

// Returns without any change when neither file is found, so callers can't take a visible overlay
// for granted. showCanvas has to run before the overlay's rectangle is set, since that is taken
// from the canvas.
void PageDisplay::showTextOverlay() {
    const QString plainPath = m_content.files.path(m_textFile);
    const QString richPath = m_content.files.path(m_richTextFile);
    if (plainPath.isEmpty() && richPath.isEmpty()) return;
    m_stage.subtitleVisible = false;
    if (m_state.show.slideshowOn) m_stage.timerOn = false;
    showCanvas();
    m_overlay.clear();
    m_stage.overlayInset = 10;
    m_stage.overlayRect = QRect(m_stage.picturePos, m_stage.picture.size());
    m_stage.overlayColour = m_state.show.infoTextPresent ? infoColour() : QColor(Qt::white);
    if (!plainPath.isEmpty()) {
        m_stage.overlayRich = false;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(14);
        m_overlay.setDefaultFont(font);
        m_overlay.setPlainText(platform::readTextFileAnyEncoding(plainPath)); // as the show's other texts
    } else {
        m_stage.overlayRich = true;
        richtext::readRtfFile(richPath, m_overlay);
    }
    m_stage.overlayVisible = true;
}

// Undoes showTextOverlay: timer, page picture and subtitle return and the gap test ends. Without a
// visible overlay nothing is touched, so the timer is not started by accident.
void PageDisplay::hideTextOverlay() {
    if (!m_stage.overlayVisible) return;
    if (m_state.show.slideshowOn) m_stage.timerOn = true;
    m_stage.picture = m_stage.workPicture;
    m_stage.picturePos = m_stage.workPos;
    m_overlay.clear();
    m_stage.overlayVisible = false;
    showSubtitle();
    m_ports.testMode.endGapTest();
    m_ports.media.hideMediaPicture();
}

// Copies this page's section of the info text, marker included, into the overlay. A page without a
// marker leaves everything as it is, the timer and a gap test too.
void PageDisplay::showInfoText() {
    QTextDocument& info = m_content.infoText;
    const QTextCursor marker = info.find(infoMarker(m_state.show.pageIndex + 1));
    if (marker.isNull()) return;
    m_state.page.infoTextShown = true;
    if (m_state.show.slideshowOn) m_stage.timerOn = false;
    if (m_state.page.gapTestActive) {
        // The info text takes the place of the page's own text: its fields would lie over the
        // info text and be judged against gaps no longer shown, so that test is not asked.
        m_ports.testMode.uncountPageGaps();
        m_ports.testMode.endGapTest();
        m_state.page.gapTextOnPage = false;
    }
    showCanvas();
    // The search starts behind the marker, so a "#" inside the marker cannot end the section. If
    // no other follows, the section runs to characterCount() - 1, the last position a cursor can
    // take.
    const QTextCursor next = info.find(QStringLiteral("#"), marker.selectionEnd());
    QTextCursor range(&info);
    range.setPosition(marker.selectionStart());
    range.setPosition(next.isNull() ? info.characterCount() - 1 : next.selectionStart(),
                      QTextCursor::KeepAnchor);
    m_overlay.clear();
    QTextCursor(&m_overlay).insertFragment(range.selection());
    m_stage.overlayRich = true;
    m_stage.overlayColour = infoColour();
    const QRect image(m_stage.picturePos, m_stage.picture.size());
    // Leaves a black border of 20 at the sides and 40 above and below: a canvas of 1000 x 750
    // gives an overlay of 960 x 670.
    m_stage.overlayRect = QRect(image.left() + 20, image.top() + 40, image.width() - 40, image.height() - 80);
    m_stage.overlayVisible = true;
}

// Returns to the page itself, even if its text overlay was open before the info text. The subtitle
// needs no restoring because showInfoText does not hide it.
void PageDisplay::hideInfoText() {
    if (!m_stage.overlayVisible) return;
    m_state.page.infoTextShown = false;
    if (m_state.show.slideshowOn) m_stage.timerOn = true;
    m_stage.picture = m_stage.workPicture;
    m_stage.picturePos = m_stage.workPos;
    m_stage.overlayVisible = false;
    m_overlay.clear();
    m_ports.testMode.endGapTest(); // the overlay may have held the gaps of the page text
}

void PageDisplay::choosePictureFormat() {
    if (m_state.show.settingsLocked) {
        m_dialogs.message(QStringLiteral("Funktion gesperrt !"));
        return;
    }
    if (m_kind == PageKind::External) return;
    const auto answer =
        m_dialogs.input(QStringLiteral("Bildformat"), pictureFormatPrompt(), m_state.run.pictureFormatAnswer);
    if (!answer) return; // Esc leaves the format as it is
    const QString text = answer->trimmed();
    if (text != QLatin1String("0") && text != QLatin1String("1") && text != QLatin1String("2")) {
        m_dialogs.message(QStringLiteral("Abbruch: Ungültige Bildbreite !"));
        return;
    }
    // Stored only after the check, so a rejected answer is not handed to the next prompt.
    m_state.run.pictureFormatAnswer = text;
    m_state.run.pictureFormat = text.toInt();
    // Formats 1 and 2 switch transitions on; 0 leaves the switch alone. This must precede
    // rebuildPage, which builds the page with it.
    if (m_state.run.pictureFormat != 0) m_state.show.transitionsOn = true;
    // An earlier page may have put its own transition here, so the user's choice returns first; if
    // this page has its own, showPage sets that again.
    m_state.run.transitionKind = m_state.run.chosenKind;
    rebuildPage();
}

// The new value takes effect only with transitions off. With them on, buildPicture passes no wish
// and overwrites the flag with the fit that was worked out.
void PageDisplay::toggleFitToScreen() {
    m_state.page.fitToScreen = !m_state.page.fitToScreen;
    if (m_kind == PageKind::Picture) buildPicture(true);
}

// Goes back to the fit that follows from size alone: one side larger than the screen is enough. A
// picture of 1600 x 1300 on 1920 x 1080 sets the flag, one of exactly 1920 x 1080 does not.
void PageDisplay::restoreFit() {
    if (m_kind != PageKind::Picture) return;
    const QSize screen = screenSize();
    m_state.page.fitToScreen =
        m_pictureSize.width() > screen.width() || m_pictureSize.height() > screen.height();
    buildPicture(true);
}

} // namespace runner
