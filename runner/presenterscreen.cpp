/*
 * Tells whether a control is taking typed text, and keeps a black child widget that can hide a
 * window's content.
 */
#include "runner/presenterscreen.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace runner {

bool takesTypedText(const QWidget* control) {
    if (!control || !control->isVisible() || !control->isEnabled()) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(control)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return !plain->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->isEditable();
    // The viewport of a text box gets the focus events of the box.
    if (const QWidget* parent = control->parentWidget())
        if (qobject_cast<const QTextEdit*>(parent) || qobject_cast<const QPlainTextEdit*>(parent))
            return takesTypedText(parent);
    return false;
}

// The cover is a child of the window, so Qt deletes it with the window and this object must not be
// used afterwards.
BlackCover::BlackCover(QWidget& window) : m_window(window), m_cover(new QWidget(&window)) {
    m_cover->setObjectName(QStringLiteral("BlackCover"));
    QPalette p = m_cover->palette();
    p.setColor(QPalette::Window, Qt::black);
    m_cover->setPalette(p);
    m_cover->setAutoFillBackground(true);
    m_cover->setFocusPolicy(Qt::NoFocus);
    // Hidden explicitly, otherwise the child would appear when the window is first shown.
    m_cover->hide();
}

void BlackCover::setShown(bool shown) {
    if (shown) {
        // Geometry and stacking are set anew on each call with true, so calling it again fits the
        // cover to a changed window size.
        m_cover->setGeometry(m_window.rect());
        m_cover->raise();
        m_cover->show();
    } else {
        m_cover->hide();
    }
}

bool BlackCover::shown() const {
    // Asks for the cover's own flag; isVisible() would also be false while the window itself is
    // hidden.
    return !m_cover->isHidden();
}

} // namespace runner
