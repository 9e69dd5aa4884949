/*
 * Builds the pause box and reports how it was closed. styleScriptBox() sets the common look, the
 * constructor sizes the box to its message and moves it to the shared position, and done() stores
 * that position again on closing. The Esc flag is set in the key handler, because the dialog
 * result alone can't tell Esc from the close box.
 */
#include "dialogs/pausedialog.h"

#include "dialogs/dialogposition.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dialogs {

// Later tests override earlier ones, so the highest threshold passed wins: 10 points at 1300
// pixels give 7. The result stays at least 1, because a Qt point size must be positive.
int scriptBoxFontSize(int workAreaFontSize, int screenHeight) {
    int size = workAreaFontSize;
    if (screenHeight > 1000) size = workAreaFontSize - 2;
    if (screenHeight > 1200) size = workAreaFontSize - 3;
    if (screenHeight > 1400) size = workAreaFontSize - 4;
    return std::max(size, 1);
}

QFont styleScriptBox(QDialog& box, const QFont& workAreaFont, int screenHeight) {
    box.setModal(true);
    QFont font = workAreaFont;
    // pointSize() is -1 for a font set in pixels; 10 points stand in then.
    font.setPointSize(
        scriptBoxFontSize(workAreaFont.pointSize() > 0 ? workAreaFont.pointSize() : 10, screenHeight));
    box.setFont(font);
    box.setAutoFillBackground(true);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Window, QColor(210, 210, 210));
    box.setPalette(pal);
    return font;
}

PauseDialog::PauseDialog(const QString& message, const QFont& workAreaFont, int screenHeight, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("<Esc><ok>"));
    const QFont font = styleScriptBox(*this, workAreaFont, screenHeight);

    Label1 = new QLabel(message, this);
    Label1->setWordWrap(true);
    // Plain text keeps Qt from reading a message with angle brackets as rich text.
    Label1->setTextFormat(Qt::PlainText);
    Button1 = new QPushButton(QStringLiteral("<Ok>"), this);
    QFont bold = font;
    bold.setBold(true);
    Button1->setFont(bold);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);

    // As wide as the longest line of the message, and at least 16 average characters.
    const QFontMetrics metrics(font);
    // Lines are measured one by one, since the message breaks at each newline. The minimum width
    // then stops the word-wrapping label from breaking them further.
    int longest = 0;
    for (const QString& line : message.split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    Label1->setMinimumWidth(std::max(longest, 16 * metrics.averageCharWidth()));
    setMinimumWidth(Label1->minimumWidth() + margins);
    adjustSize();
    moveToDialogPosition(*this);
}

void PauseDialog::keyPressEvent(QKeyEvent* event) {
    // The flag is set before the base handler runs, because that handler rejects the dialog on
    // Esc.
    if (event->key() == Qt::Key_Escape) m_escaped = true;
    QDialog::keyPressEvent(event);
}

// Button, Esc and close box all end here through accept() or reject(), so one override stores the
// position, and does so before the base class hides the box.
void PauseDialog::done(int r) {
    storeDialogPosition(*this);
    QDialog::done(r);
}

} // namespace dialogs
