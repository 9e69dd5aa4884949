/*
 * Shows a one-row table in a dialog; the rules for cells, focus and sizes sit in m_grid, and the
 * widgets mirror them. prepareDataEntry fills m_grid and the table before the window is shown,
 * then showEvent measures the prompt and lays the window out. On Enter and double click the typed
 * texts are pulled into m_grid, its rule runs, and its cells are pushed back; without the pull
 * first, the push would overwrite what was typed. done repeats this on closing, which settles the
 * result.
 */
#include "dialogs/tform27.h"

#include "dialogs/dialogposition.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace dialogs {

namespace {

// Enter in an open cell editor: the typed text goes into the cell, the
// editor closes, and the grid's Enter rule runs, all before the next key.
// Esc in an open cell editor closes the dialog as Esc anywhere else does;
// the editor would otherwise swallow the first Esc.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QObject* parent, std::function<void()> onEnter, std::function<void()> onEscape)
        : QStyledItemDelegate(parent), m_onEnter(std::move(onEnter)), m_onEscape(std::move(onEscape)) {}

    // The view installs its delegate as event filter on the cell editors, so a key typed into an
    // open editor passes here first. Returning true keeps it from the editor.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // commitData makes the view write the editor's text into the model at once, so
                // m_onEnter, which pulls the cells, already finds it there. NoHint keeps the view
                // from opening a neighbouring cell, as the grid's rule chooses the next one.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_onEnter();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // No commit is needed here: reject ends in TForm27::done, which fetches the text
                // of an editor still open.
                m_onEscape();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The grid lines are 2 pixels wide (the view's own lines are off).
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        // Each cell draws just its right and bottom edge, after the cell itself so that the lines
        // stay on top. The left and upper neighbours supply the other two edges.
        painter->setPen(QPen(option.palette.color(QPalette::Mid), 2));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    std::function<void()> m_onEnter;
    std::function<void()> m_onEscape;
};

} // namespace

// QFont::pointSize is -1 for a font sized in pixels; the logic then works with 10 points. The
// layout applied here is provisional, as the prompt is measured only in showEvent.
TForm27::TForm27(const platform::ScreenInfo& screen, const QFont& workAreaFont, QWidget* parent)
    : QDialog(parent), m_grid(screen, workAreaFont.pointSize() > 0 ? workAreaFont.pointSize() : 10) {
    setWindowTitle(QStringLiteral("Dateneingabe (Tab/Ret/Esc/Ok)"));
    const DataEntryLayout& l = m_grid.layout();

    QFont windowFont = workAreaFont;
    windowFont.setPointSize(l.windowFontSize);
    windowFont.setBold(false);
    windowFont.setItalic(false);
    setFont(windowFont);

    StringGrid1 = new QTableWidget(1, 1, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Without this the style's minimum section size could make cells larger than the layout asks.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setShowGrid(false);
    // Double click is left out of the triggers, since StringGrid1DblClick uses it for the
    // calculator.
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setTabKeyNavigation(true);
    StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPointSize(l.gridFontSize);
    StringGrid1->setFont(gridFont);
    // Catches Enter while no editor is open; the delegate does so inside an editor.
    StringGrid1->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("<ok>"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    QFont buttonFont = windowFont;
    buttonFont.setBold(true);
    Button1->setFont(buttonFont);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText); // a script's prompt such as "a<b" is no markup
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    // A view does not own its delegate, so the grid is made its parent and deletes it. The Esc
    // callback sets m_escaped itself because a key the delegate swallows does not reach
    // keyPressEvent.
    StringGrid1->setItemDelegate(new CellDelegate(
        StringGrid1, [this] { StringGrid1KeyEnter(); },
        [this] {
            m_escaped = true;
            reject();
        }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TForm27::StringGrid1DblClick);
    applyLayout(l);
}

// Either function may be empty; StringGrid1DblClick tests each before calling it.
void TForm27::setCalculator(std::function<void()> show, std::function<QString()> value) {
    m_showCalculator = std::move(show);
    m_calculatorValue = std::move(value);
}

void TForm27::prepareDataEntry(int kind, int n, const QString& names, const QString& prompt,
                               const QString& values) {
    m_grid.prepareDataEntry(kind, n, names, prompt, values);
    // Has to precede pushCells, which puts items into columns the table must already have.
    StringGrid1->setColumnCount(m_grid.columnCount());
    pushCells();
    Label1->setText(m_grid.prompt());
}

// A cell without an item counts as empty text.
void TForm27::pullCells() {
    for (int k = 0; k < m_grid.columnCount(); ++k) {
        const QTableWidgetItem* item = StringGrid1->item(0, k);
        m_grid.setCell(k, item ? item->text() : QString());
    }
}

// Creates the items that are missing; setItem hands them to the table, which then owns them.
void TForm27::pushCells() {
    for (int k = 0; k < m_grid.columnCount(); ++k) {
        QTableWidgetItem* item = StringGrid1->item(0, k);
        if (!item) {
            item = new QTableWidgetItem;
            StringGrid1->setItem(0, k, item);
        }
        item->setText(m_grid.cell(k));
    }
}

void TForm27::applyLayout(const DataEntryLayout& l) {
    StringGrid1->setGeometry(l.gridLeft, l.gridTop, l.gridWidth, l.gridHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(l.rowHeight);
    StringGrid1->setRowHeight(0, l.rowHeight);
    Button1->setGeometry(l.buttonLeft, l.gridTop, l.buttonWidth, l.buttonHeight);
    Button1->raise();
    Bevel1->setGeometry(l.bevelLeft, l.bevelTop, std::max(1, l.bevelWidth), 2);
    Label1->move(l.labelLeft, l.labelTop);
    // Leaves at least 15 pixels below the label's top: with labelTop 90 and clientHeight 100 the
    // window becomes 105 high.
    setFixedSize(l.clientWidth, std::max(l.clientHeight, l.labelTop + 15));
}

// The label needs its text and size before activate can work out the layout, and column widths and
// window size follow from that. Clearing m_escaped keeps an Esc from an earlier showing out of
// this one's answer.
void TForm27::showEvent(QShowEvent* event) {
    m_escaped = false;
    Label1->setText(m_grid.prompt());
    Label1->adjustSize();
    const DataEntryLayout& l = m_grid.activate(Label1->size());
    StringGrid1->horizontalHeader()->setDefaultSectionSize(l.columnWidth);
    for (int k = 0; k < m_grid.columnCount(); ++k)
        StringGrid1->setColumnWidth(k, l.columnWidth);
    applyLayout(l);
    moveToDialogPosition(*this);
    QDialog::showEvent(event);
    StringGrid1->setCurrentCell(0, 0);
    StringGrid1->setFocus();
}

// Closing the window by its title bar also rejects, but leaves the flag false.
void TForm27::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) m_escaped = true; // the dialog then closes as rejected
    QDialog::keyPressEvent(event);
}

bool TForm27::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Swallowed here; otherwise the dialog could take the Enter for its default button and
        // close during the entry.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StringGrid1KeyEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm27::StringGrid1KeyEnter() {
    m_grid.setCurrentColumn(StringGrid1->currentColumn());
    pullCells();
    m_grid.enterInCell();
    pushCells();
    StringGrid1->setCurrentCell(0, m_grid.currentColumn());
    // With the focus on the button, the next Enter clicks it and accepts the entry.
    if (m_grid.buttonFocused()) Button1->setFocus();
}

void TForm27::StringGrid1DblClick(int, int column) {
    m_grid.setCurrentColumn(column);
    pullCells();
    if (m_grid.calculatorOnDoubleClick() && m_showCalculator) m_showCalculator();
    // Runs whether or not the calculator was shown, with an empty string when no value function is
    // set.
    m_grid.takeCalculatorValue(m_calculatorValue ? m_calculatorValue() : QString());
    pushCells();
}

void TForm27::done(int r) {
    // Text typed into a cell that is still being edited belongs to the result too.
    if (QWidget* editor = StringGrid1->indexWidget(StringGrid1->currentIndex()))
        StringGrid1->itemDelegate()->setModelData(editor, StringGrid1->model(), StringGrid1->currentIndex());
    // accept and reject both end here. The logic closes with the final texts, and the position is
    // stored before QDialog::done hides the window.
    pullCells();
    m_grid.close();
    pushCells();
    storeDialogPosition(*this);
    QDialog::done(r);
}

} // namespace dialogs
