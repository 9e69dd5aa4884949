#pragma once
// A page as a viewer sees it on the screen, without the navigator: the black
// stage with the page picture (a picture larger than the screen shows its
// middle, as the stage scrolls there), the page text over it and the subtitle
// panel.

#include "runner/pagedisplay.h"
#include "system/screeninfo.h"

#include <QImage>
#include <QRect>

class QPainter;
class QTextDocument;

namespace showexport {

// Where the subtitle panel stands on `screen` and how high its text is.
QRect subtitleRect(const platform::ScreenInfo& screen, int subtitleWidth);

// A page text in its box as the window's text box shows it: `ground` filled,
// a frame of one pixel, the text `inset` inside it, laid out at the box's width.
void paintPageText(QPainter& p, QTextDocument& document, const QRect& box, const QColor& ground, int inset);

// The screen of `screen` size with what `stage` shows; `overlay` is the page
// text when stage.overlayVisible.
QImage viewerPage(const runner::StageView& stage, QTextDocument& overlay, const platform::ScreenInfo& screen);

// A text document page (.txt, .rtf), which the program hands to the desktop's
// editor: its text laid over the page canvas as a page text is shown. False
// when the page is no such document.
bool paintDocumentPage(QImage& page, const runner::StageView& stage, const QString& path);

} // namespace showexport
