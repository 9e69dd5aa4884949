#pragma once
// [D]: prints what the page shows — the picture, a screen copy of the media
// picture, the text overlay page by page (cut at each "µ") — after the
// printer setup.

#include "runner/imagetools/printtarget.h"
#include "system/dialogs.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QTextDocument;

namespace runner::imagetools {

// What the page shows when [D] is pressed. The command's guards (zoom, exam
// mode, slideshow, picture format, transitions, a running page script) are
// the navigator's: it calls only when they let it.
struct PrintRequest {
    bool chessShow = false;
    bool pictureVisible = false; // Image1
    QImage picture;
    bool mediaPictureVisible = false; // Image5 in the media picture panel
    QImage mediaScreenCopy;           // its visible client area, as the window grabbed it
    bool overlayVisible = false;      // the text overlay RichEdit2
    const QTextDocument* overlay = nullptr;
    QFont overlayFont;
    int selectionStart = 0; // a selection prints alone, as one job
    int selectionEnd = 0;
    bool overlayAsWhole = false; // gaps or plotter: the text box prints itself, uncut
    bool chessMoveListVisible = false;
    std::function<void()> printChessMoves;
};

class ImagePrinter {
public:
    ImagePrinter(platform::Dialogs& dialogs, PrintTarget& target) : m_dialogs(dialogs), m_target(target) {}

    void print(const PrintRequest& request);

    // The pieces: usable on their own, each one job.
    void printPicture(const QImage& picture, double factor);
    void printScreenCopy(const QImage& copy, double factor);
    void printTextPages(const QTextDocument& text, const QFont& font, int selectionStart, int selectionEnd);
    void printWholeText(const QTextDocument& text);

    // Where a picture of `size` lands on a page `page` at `factor`.
    static QRect pictureRect(QSize size, QRect page, double factor);
    static QRect screenCopyRect(QSize size, QRect clip, double factor);

private:
    void printDocumentJob(QTextDocument& document, const QString& title);

    platform::Dialogs& m_dialogs;
    PrintTarget& m_target;
};

} // namespace runner::imagetools
