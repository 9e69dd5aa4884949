#pragma once
// showPage and the overlays of a page: builds the page `pageIndex` into a
// StageView (what the main window's stage shows), fits pictures, draws title
// pages, hands media and documents on, lays plain, rich and info texts over
// the page, and runs the picture format dialog and the fit switch.

#include "runner/pictureahead.h"
#include "runner/showcontent.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTextDocument>

namespace runner {

enum class PageKind { Title, Picture, External, Drawing };

// The info colour of the system (text overlay of info shows, title pages).
QColor infoColour();

// What the stage shows after a page operation; the main window copies it.
struct StageView {
    QImage picture;    // Image1, already at its shown size
    QPoint picturePos; // on the screen; with scroll bars the stage scrolls instead
    bool pictureVisible = true;
    bool scrollBars = false;
    QImage workPicture; // Image2, the fitted working copy the overlays restore
    QPoint workPos;

    QString counter = QStringLiteral("000");
    QString subtitle;
    bool subtitleVisible = false;
    int subtitleWidth = 0;

    bool overlayVisible = false; // RichEdit2
    QRect overlayRect;
    bool overlayRich = false;
    int overlayInset = 10;
    QColor overlayColour = Qt::white;

    bool timerOn = false; // Timer1
    int timerIntervalMs = 4000;
};

// The stage of a question page: the black canvas centred on the screen and the
// white rich text overlay on it; no subtitle, no slideshow timer.
void setQuestionStage(StageView& stage, const platform::ScreenInfo& screen);

class PageDisplay {
public:
    PageDisplay(ShowState& state, ShowContent& content, const ShowPorts& ports, platform::Dialogs& dialogs,
                platform::ScreenInfo screen);

    void setScreen(platform::ScreenInfo screen) { m_screen = screen; }
    platform::ScreenInfo screen() const { return m_screen; }
    QSize screenSize() const { return {m_screen.width, m_screen.height}; }

    void showPage();
    // The current page built again in place (a new format, transition or zoom): a gap text
    // shown over it stays as it is, with its fields, answers and lock.
    void rebuildPage();
    void showTextOverlay();
    void hideTextOverlay();
    void showInfoText();
    void hideInfoText();
    void choosePictureFormat();
    void toggleFitToScreen();
    // The page picture fitted to the screen again as showPage fits it (after a zoom).
    void restoreFit();
    // The current media page is played by the internal player.
    bool externalPlayedInternally() const { return m_externalInternal; }
    void showSubtitle();
    // Back to an empty stage (start screen).
    void clearStage();

    StageView& stage() { return m_stage; }
    const StageView& stage() const { return m_stage; }
    QTextDocument& overlayDocument() { return m_overlay; }

    // The current page as showPage saw it.
    QString currentName() const { return m_name; }
    PageKind currentKind() const { return m_kind; }
    bool currentFileMissing() const { return m_fileMissing; }
    bool currentIsTitle() const { return m_kind == PageKind::Title; }
    bool titleShownAsRichText() const { return m_titleRich; }
    // Width and height of the last decoded picture at its own size.
    QSize lastPictureSize() const { return m_pictureSize; }
    QString currentTextFile() const { return m_textFile; }
    QString currentRichTextFile() const { return m_richTextFile; }
    QString currentPicturePath() const { return m_picturePath; }
    QString previousExternalFile() const { return m_externalFile; }
    // The current page's picture at its own size (zoom, saving); null when none.
    QImage fullPicture();

    // Decoding the neighbouring pages ahead (on by default); off decodes every page when shown.
    void setDecodeAhead(bool on);
    PictureAhead& pictureAhead() { return m_ahead; }
    // The first page of the show in `folder` is out while the show is not
    // loaded yet (the pack window waits for the teacher): its picture is
    // decoded meanwhile, fitted as the page will show it.
    void decodeFirstPageAhead(const QStringList& archiveLines, const QString& folder);

    // Text of the picture format dialog.
    static QString pictureFormatPrompt();

private:
    void applyExtraAndNorm(const QString& params);
    void decideAutoSlideshow(const QString& params);
    void endPreviousMedia();
    void pageSound();
    void pageTransitionSetting(const QString& params);
    void buildPicturePage();
    void buildPicture(bool refit);
    void buildExternalPage();
    void buildDrawingPage();
    void buildTitlePage();
    void drawTitle(const QStringList& lines, const QStringList& fields);
    void runDirective(bool titlePage);
    void showBlackArea(QSize size);
    void showCanvas();
    void afterPageBuilt();
    FittedStagePicture takePicture(const PictureShowing& showing);
    // `wait`: for a file still coming out of the show (else empty for it).
    QString picturePageFile(int index, bool wait = true) const;
    void decodeNeighboursAhead();
    PictureKey aheadKey(const ShowArchive& archive, int index, const QString& path) const;

    ShowState& m_state;
    ShowContent& m_content;
    ShowPorts m_ports;
    platform::Dialogs& m_dialogs;
    platform::ScreenInfo m_screen;
    StageView m_stage;
    QTextDocument m_overlay;

    QString m_name;
    QString m_params;
    PageKind m_kind = PageKind::Drawing;
    bool m_fileMissing = false;
    bool m_titleRich = false;
    bool m_directivePending = false;
    PageDirective m_directive;
    QString m_picturePath;
    QSize m_pictureSize;
    QByteArray m_pictureBytes; // the current picture file
    QImage m_fullPicture;      // own size, decoded only when needed
    QString m_textFile, m_richTextFile;
    QString m_externalFile;
    bool m_externalInternal = false;
    bool m_previousHadSound = false;
    bool m_decodeAhead = true;
    PictureAhead m_ahead; // last: its worker stops before the rest goes
};

} // namespace runner
