/*
 * Shows a prompt and a row of radio buttons and closes on the first choice, while m_box holds the
 * items, the selected index and the result. showEvent rebuilds the buttons from m_box and takes
 * the geometry from its layout. A click or an arrow key goes through RadioGroup1Click to pick and
 * accept; Esc is noted in m_box and rejects. Both ways end in done, which closes m_box and stores
 * the window's place.
 */
#include "dialogs/tform28.h"

#include "dialogs/dialogposition.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace dialogs {

TForm28::TForm28(const platform::ScreenInfo& screen, const QFont& workAreaFont, QWidget* parent)
    : QDialog(parent), m_box(screen, workAreaFont.pointSize() > 0 ? workAreaFont.pointSize() : 10) {
    setWindowTitle(QStringLiteral("Auswahlbox"));
    const SelectionLayout& l = m_box.layout();
    moveToDialogPosition(*this);

    QFont windowFont = workAreaFont;
    windowFont.setPointSize(l.windowFontSize);
    windowFont.setBold(false);
    windowFont.setItalic(false);
    setFont(windowFont);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(210, 210, 210));
    setPalette(palette);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The group holds the focus in place of its buttons; keys it does not use pass up to the
    // dialog's keyPressEvent.
    RadioGroup1->setFocusPolicy(Qt::StrongFocus);
    RadioGroup1->setAutoFillBackground(true);
    QPalette silver = RadioGroup1->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    RadioGroup1->setPalette(silver);
    QFont groupFont = windowFont;
    groupFont.setPointSize(l.groupFontSize);
    groupFont.setBold(l.groupBold);
    RadioGroup1->setFont(groupFont);
    m_row = new QHBoxLayout(RadioGroup1);
    m_row->setContentsMargins(4, 2, 4, 2);
    m_buttons = new QButtonGroup(this);
    connect(m_buttons, &QButtonGroup::idClicked, this, &TForm28::RadioGroup1Click);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText); // a script's prompt such as "a<b" is no markup
    QFont labelFont = windowFont;
    labelFont.setPointSize(l.labelFontSize);
    labelFont.setBold(false);
    Label1->setFont(labelFont);
    Label1->move(l.labelLeft, l.labelTop);
}

void TForm28::showEvent(QShowEvent* event) {
    moveToDialogPosition(*this);
    Label1->setText(m_box.selectionText());
    Label1->adjustSize();
    const SelectionLayout& l = m_box.activate(Label1->size());

    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    // Deleting a button also takes it out of the row's layout.
    for (QAbstractButton* old : m_buttons->buttons()) {
        m_buttons->removeButton(old);
        delete old;
    }
    for (int i = 0; i < m_box.items().size(); ++i) {
        auto* button = new QRadioButton(m_box.items().at(i), RadioGroup1);
        button->setFocusPolicy(Qt::NoFocus); // the group takes the keys
        // The id equals the item's index, which is what RadioGroup1Click and done hand to pick.
        m_buttons->addButton(button, i);
        m_row->addWidget(button);
        button->show(); // at once, so that the first click already meets it
    }
    m_row->activate();
    RadioGroup1->setGeometry(l.groupLeft, l.groupTop, l.groupWidth, l.groupHeight);
    Label1->move(l.labelLeft, l.labelTop);
    setFixedSize(l.clientWidth, l.clientHeight);
    QDialog::showEvent(event);
    RadioGroup1->setFocus();
}

void TForm28::RadioGroup1Click(int index) {
    m_box.pick(index);
    accept();
}

void TForm28::keyPressEvent(QKeyEvent* event) {
    const int count = static_cast<int>(m_box.items().size());
    const int selected = m_box.selectedIndex();
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        // An arrow key picks and closes at once, wrapping at the ends. With 4 items, Right goes
        // from 3 to 0, and Left goes to 3 from 0 or from no selection.
        RadioGroup1Click(selected < 0 ? 0 : (selected + 1) % count);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        RadioGroup1Click(selected <= 0 ? count - 1 : selected - 1);
        return;
    case Qt::Key_Escape:
        return; // the box closes when Esc is released
    default:
        QDialog::keyPressEvent(event);
    }
}

void TForm28::keyReleaseEvent(QKeyEvent* event) {
    // Releases produced by a held key's auto-repeat are ignored. escape has to come before reject,
    // because reject runs done, which closes m_box.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        m_box.escape();
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TForm28::done(int r) {
    // After a click the button is checked, and the same index is picked again. After an arrow key
    // none is checked, so the pick made in RadioGroup1Click stands.
    if (QAbstractButton* checked = m_buttons->checkedButton()) m_box.pick(m_buttons->id(checked));
    m_box.close();
    storeDialogPosition(*this);
    QDialog::done(r);
}

} // namespace dialogs
