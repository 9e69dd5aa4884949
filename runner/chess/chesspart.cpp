/*
 * Stands between ChessShow and the widgets. Labels, keys and mouse clicks go into ChessShow, and
 * afterwards applyScreen copies its ChessScreen back onto the controls. Captions and move list are
 * rewritten only when their revision differs from the one last shown. In the other direction
 * ChessShow calls refresh, wait and the remaining ChessWindow methods, even in the middle of a
 * move. Until attach has supplied the display, refresh leaves the page picture alone.
 */
#include "runner/chess/chesspart.h"

#include "runner/navigation.h"

#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace runner {

namespace {
const QColor kSkyBlue(166, 202, 240);
} // namespace

// m_show receives *this before m_display and the shown revisions are initialised, because they are
// declared after it. Its constructor must therefore not call back into the window.
ChessPart::ChessPart(ShowState& state, ShowContent& content, platform::Dialogs& dialogs,
                     ChessControls controls)
    : m_state(state), m_c(std::move(controls)), m_show(state, content, dialogs, *this) {
    if (m_c.image) m_c.image->installEventFilter(this);
    // The labels take their own captions again when a show that is no chess show starts.
    if (m_c.navigator) m_c.navigator->installEventFilter(this);
    if (m_c.fieldTable) {
        m_c.fieldTable->setColumnCount(8);
        m_c.fieldTable->setRowCount(8);
        QStringList columns, rows;
        for (int i = 0; i < 8; ++i) {
            columns << QString(QChar('a' + i));
            // Table row 0 is headed 8 and row 7 is headed 1, so the table stands like the board
            // seen from White.
            rows << QString::number(8 - i);
        }
        m_c.fieldTable->setHorizontalHeaderLabels(columns);
        m_c.fieldTable->setVerticalHeaderLabels(rows);
        m_c.fieldTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_c.fieldTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        m_c.fieldTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void ChessPart::attach(PageDisplay& display, PageSteps& steps) {
    m_display = &display;
    m_show.attach(display, steps);
}

void ChessPart::setupChess() {
    m_show.setUp();
    // Done without the revision test, so a new chess start writes its captions in any case.
    applyLabels();
    applyScreen();
}

void ChessPart::chessLabel(const QString& label) {
    m_show.label(label);
    applyScreen();
}

void ChessPart::chessKey(int key) {
    m_show.key(key);
    applyScreen();
}

bool ChessPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_c.navigator && event->type() == QEvent::Show && !m_state.show.chessMode) {
        for (const NavigatorLabel& label : navigatorLabels())
            if (auto* widget = m_c.navigator->findChild<QLabel*>(QString::fromLatin1(label.name))) {
                widget->setText(label.caption);
                widget->setToolTip(label.toolTip);
            }
        // Marks the chess captions as gone, so that the next applyScreen writes them again. The
        // show event itself is passed on.
        m_shownLabels = -1;
    }
    if (watched == m_c.image && event->type() == QEvent::MouseButtonPress && m_state.show.chessMode &&
        m_state.show.showRunning) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
            // The point is in the label's own coordinates.
            m_show.mouseDown(mouse->position().toPoint(), mouse->button() == Qt::RightButton);
            refresh();
            // Left and right clicks end here; other buttons go on to the base class.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ChessPart::refresh() {
    if (m_display && m_c.image) {
        const StageView& stage = m_display->stage();
        m_c.image->setPixmap(QPixmap::fromImage(stage.picture));
        if (m_c.counter) m_c.counter->setText(stage.counter);
    }
    applyScreen();
}

void ChessPart::wait(int milliseconds) {
    if (milliseconds <= 0) return;
    // Painting goes on, clicks and keys wait until the black move is made.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // Timers and queued calls still run in this nested loop, so state may have changed when wait
    // returns to the move in progress.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool ChessPart::isFramed() const {
    // Without a callback the window counts as framed.
    return m_c.isFramed ? m_c.isFramed() : true;
}

void ChessPart::setFramed(bool framed) {
    if (m_c.setFramed) m_c.setFramed(framed);
}

QStringList ChessPart::moveListText() const {
    // Only while recording may the user have written into the list.
    if (!m_c.moveList || !m_show.screen().moveListEditable) return {};
    return m_c.moveList->toPlainText().split(QLatin1Char('\n'));
}

std::optional<QPoint> ChessPart::nextMoveLabelOrigin() const {
    const QLabel* z = m_c.navigator ? m_c.navigator->findChild<QLabel*>(QStringLiteral("Label28")) : nullptr;
    // isVisible() is also false when the navigator around the label is hidden.
    if (!z || !z->isVisible()) return std::nullopt;
    return z->mapToGlobal(QPoint(0, 0));
}

void ChessPart::applyLabels() {
    if (!m_c.navigator) return;
    for (const ChessLabelText& text : chessLabelTexts(m_show.mode()))
        if (auto* widget = m_c.navigator->findChild<QLabel*>(QString::fromLatin1(text.name))) {
            widget->setText(text.caption);
            widget->setToolTip(text.toolTip);
        }
    m_shownLabels = m_show.screen().labelsRevision;
}

void ChessPart::placeControls() {
    if (!m_c.window || !m_c.image || !m_c.moveList) return;
    // Beside the board: the board ends 600 pixels from the left of the page picture.
    const double scale = m_state.page.scaleFactor > 0 ? m_state.page.scaleFactor : 1.0;
    const QPoint picture = m_c.image->mapTo(m_c.window, QPoint(0, 0));
    const int width = m_c.moveList->width();
    int x = picture.x() + qRound(600 * scale);
    // In a window 1024 wide with a list 400 wide, x is at most 614. The outer qMax comes last, so
    // a window narrower than the list gives 0 and no negative position.
    x = qMax(0, qMin(x, m_c.window->width() - width - 10));
    const int y = qMax(0, picture.y() + qRound(56 * scale));
    m_c.moveList->setGeometry(x, y, width, qRound(8 * 65 * scale));
    if (m_c.fieldPanel) {
        const int w = m_state.run.screenWidth / 5 + 60;
        const int h = m_state.run.screenHeight / 3 + 70;
        int fx = x + width + 20;
        // A panel that would stick out on the right is moved back to 10 pixels from the edge. It
        // may then cover the move list, and applyScreen raises it last so that it lies on top.
        if (fx + w > m_c.window->width()) fx = qMax(0, m_c.window->width() - w - 10);
        m_c.fieldPanel->setGeometry(fx, y, w, h);
        if (m_c.fieldTable) m_c.fieldTable->setGeometry(m_c.fieldPanel->rect());
    }
}

void ChessPart::applyScreen() {
    const ChessScreen& screen = m_show.screen();
    // Before the returns below, so the captions follow even without a move list.
    if (screen.labelsRevision != m_shownLabels) applyLabels();
    if (!m_c.moveList) return;
    if (!m_state.show.chessMode) return;
    placeControls();
    // setPlainText throws away the cursor and anything typed, so it must run only for a new
    // revision.
    if (screen.moveListRevision != m_shownRevision) {
        m_shownRevision = screen.moveListRevision;
        m_c.moveList->setFont(QFont(QStringLiteral("Courier New"), 10, QFont::Bold));
        m_c.moveList->setPlainText(screen.moveList.join(QLatin1Char('\n')));
        if (screen.markedLine >= 0) {
            // Lines are joined with line feeds, so each one is a text block and markedLine,
            // counted from 0, is the block number.
            QTextCursor cursor(m_c.moveList->document()->findBlockByNumber(screen.markedLine));
            m_c.moveList->setTextCursor(cursor);
            m_c.moveList->ensureCursorVisible();
        }
    }
    m_c.moveList->setReadOnly(!screen.moveListEditable);
    m_c.moveList->setVisible(screen.moveListVisible);
    if (screen.moveListVisible) m_c.moveList->raise();

    if (!m_c.fieldPanel || !m_c.fieldTable) return;
    if (screen.fieldTableVisible) {
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column) {
                // Column 1, row 8 goes to cell (0, 0), and column 8, row 1 to cell (7, 7).
                QTableWidgetItem* item = m_c.fieldTable->item(8 - row, column - 1);
                if (!item) {
                    item = new QTableWidgetItem;
                    item->setTextAlignment(Qt::AlignCenter);
                    // The table owns the item from here on, and later calls only change its text.
                    m_c.fieldTable->setItem(8 - row, column - 1, item);
                }
                item->setText(m_show.fieldTableText(column, row));
            }
        QPalette p = m_c.fieldPanel->palette();
        p.setColor(QPalette::Window, kSkyBlue);
        p.setColor(QPalette::Base, kSkyBlue);
        m_c.fieldPanel->setPalette(p);
        m_c.fieldTable->setPalette(p);
        // Without this a plain frame would not paint its Window colour.
        m_c.fieldPanel->setAutoFillBackground(true);
        m_c.fieldTable->show();
        m_c.fieldPanel->raise();
        m_c.fieldPanel->show();
    } else {
        m_c.fieldPanel->hide();
    }
}

} // namespace runner
