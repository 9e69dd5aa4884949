#pragma once
// The brightness/contrast panel as a widget: its labels show the logic's
// view and forward their clicks; the panel can be dragged.

#include "runner/imagetools/brightnesspanel.h"

#include <QFrame>

#include <functional>

class QLabel;

namespace runner::imagetools {

class Panel2 : public QFrame {
    Q_OBJECT
public:
    // `saveRequest` tells "[Speichern]" what the page is when it is clicked.
    Panel2(BrightnessPanel& logic, std::function<SaveRequest()> saveRequest, QWidget* parent = nullptr);

    // Copies the logic's view onto the widgets.
    void refresh();
    QLabel* label(const QString& name) const; // "Label14" ... "Label22"

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* addButton(const QString& name, const QString& text, std::function<void()> click);

    BrightnessPanel& m_logic;
    std::function<SaveRequest()> m_saveRequest;
    QLabel* m_brightnessValue = nullptr;
    QLabel* m_contrastValue = nullptr;
    QPoint m_dragStart;
};

} // namespace runner::imagetools
