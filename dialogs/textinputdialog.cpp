/*
 * Asks for one line of text and hands back either the edit or the initial text. The constructor
 * shares its styling and position with the pause box; done() records whether the box was accepted,
 * and text() depends on that, so results are to be read after exec().
 */
#include "dialogs/textinputdialog.h"

#include "dialogs/dialogposition.h"
#include "dialogs/pausedialog.h"
#include "system/dialogs.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

TextInputDialog::TextInputDialog(const QString& caption, const QString& prompt, const QString& initialText,
                                 const QFont& workAreaFont, int screenHeight, QWidget* parent)
    : QDialog(parent), m_initial(initialText) {
    setWindowTitle(caption);
    const QFont font = styleScriptBox(*this, workAreaFont, screenHeight);

    Label1 = new QLabel(platform::withLineBreaks(prompt), this);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(255);
    QFont editFont = font;
    editFont.setPointSize(font.pointSize() + 2);
    Edit1->setFont(editFont);
    // The cut matches the field's maximum length. Selecting it all lets the first typed character
    // replace the text.
    Edit1->setText(initialText.left(255));
    Edit1->selectAll();
    Button1 = new QPushButton(QStringLiteral("<Ok>"), this);
    QFont bold = font;
    bold.setBold(true);
    Button1->setFont(bold);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // The width is fixed before adjustSize(), so the height is fitted to the prompt as wrapped at
    // that width.
    setFixedWidth(45 * QFontMetrics(font).averageCharWidth());
    adjustSize();
    Edit1->setFocus();
    moveToDialogPosition(*this);
}

// Without "<Ok>" the caller gets the initial text in full, even where the field showed just its
// first 255 characters.
QString TextInputDialog::text() const {
    return m_ok ? Edit1->text() : m_initial;
}

void TextInputDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) m_escaped = true;
    QDialog::keyPressEvent(event);
}

void TextInputDialog::done(int r) {
    // Esc and the close box both arrive as rejected; the separate Esc flag tells them apart.
    m_ok = r == QDialog::Accepted;
    storeDialogPosition(*this);
    QDialog::done(r);
}

} // namespace dialogs
