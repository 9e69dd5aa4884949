#include "runner/tform1.h"

#include "runner/screenlayout.h"
#include "runner/showrunner.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextEdit>

// What the main window takes from the keyboard and the mouse: the key
// preview that hands keys to the show logic, the panels moved with the
// mouse, and the archive texts following the window's width.

namespace runner {

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_state.show.showRunning) return;
    m_runner->keyUp(key, modifiers);
}

void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    m_runner->keyDown(key, modifiers);
}

void TForm1::FormCanResize(QSize newSize) {
    const int width = archiveTextWidth(newSize.width());
    RichEdit1->resize(width, RichEdit1->height());
    Memo1->resize(width, Memo1->height());
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormCanResize(event->size());
    if (ScrollBox1->isVisible()) ScrollBox1->setGeometry(rect());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Key preview: act once, on the key's first receiver in this window.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!widget) break;
        if (widget->window() != this) {
            // A key another window (a dialog) took is not this window's.
            if (event->type() == QEvent::KeyPress) m_keysPressedHere.remove(key->key());
            break;
        }
        QWidget* first = focusWidget() ? focusWidget() : this;
        if (widget != first) break;
        if (key->isAutoRepeat()) break;
        // What is typed into a gap field is an answer, never a command.
        if (gapFields.contains(qobject_cast<QLineEdit*>(widget)) && !key->text().isEmpty() &&
            key->text().front().isPrint())
            break;
        if (event->type() == QEvent::KeyPress) {
            m_keysPressedHere.insert(key->key());
            FormKeyDown(key->key(), key->modifiers());
        } else if (m_keysPressedHere.remove(key->key())) {
            // Only a key pressed here: the Esc that closed a dialog is let go
            // over this window and must not end the show.
            FormKeyUp(key->key(), key->modifiers());
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Panel1, 2, 3, 5, 6 (also its heading) and the media picture move
        // with the mouse; Panel4 does not.
        return startPanelDrag(watched, static_cast<QMouseEvent*>(event));
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::startPanelDrag(QObject* watched, QMouseEvent* event) {
    QWidget* panel = nullptr;
    if (watched == Label25)
        panel = Panel6;
    else if (watched == Image5)
        panel = Panel7;
    else if (watched == Panel1 || watched == Panel2 || watched == Panel3 || watched == Panel5 ||
             watched == Panel6)
        panel = static_cast<QWidget*>(watched);
    if (!panel) return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == Image5 && event->button() == Qt::RightButton) return false;
        m_dragPanel = panel;
        m_dragStartGlobal = event->globalPosition().toPoint();
        m_dragStartPos = panel->pos();
        return true;
    case QEvent::MouseMove:
        if (m_dragPanel != panel) return false;
        panel->move(m_dragStartPos + event->globalPosition().toPoint() - m_dragStartGlobal);
        return true;
    case QEvent::MouseButtonRelease:
        if (m_dragPanel != panel) return false;
        m_dragPanel = nullptr;
        return true;
    default:
        return false;
    }
}

} // namespace runner
