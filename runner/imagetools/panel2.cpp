/*
 * Builds the panel from labels, some of which act as buttons, and keeps it in step with the logic
 * object it refers to. A click runs a step of the logic and then refresh(), which copies values,
 * position and visibility back onto the widgets. Dragging goes the other way: the new position is
 * written into the logic as well as to the widget. The logic is not owned and must outlive the
 * panel.
 */
#include "runner/imagetools/panel2.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace runner::imagetools {

namespace {

// A label that acts as a button.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, std::function<void()> click, QWidget* parent)
        : QLabel(text, parent), m_click(std::move(click)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The click counts on release, and only inside the label, so pulling the pointer off
        // before letting go cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_click();
    }

private:
    std::function<void()> m_click;
};

} // namespace

Panel2::Panel2(BrightnessPanel& logic, std::function<SaveRequest()> saveRequest, QWidget* parent)
    : QFrame(parent), m_logic(logic), m_saveRequest(std::move(saveRequest)) {
    setObjectName(QStringLiteral("Panel2"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    auto* brightness = new QLabel(paneltext::brightness(), this);
    brightness->setObjectName(QStringLiteral("Label13"));
    m_brightnessValue = new QLabel(this);
    m_brightnessValue->setObjectName(QStringLiteral("Label14"));
    auto* contrast = new QLabel(paneltext::contrast(), this);
    contrast->setObjectName(QStringLiteral("Label17"));
    m_contrastValue = new QLabel(this);
    m_contrastValue->setObjectName(QStringLiteral("Label18"));
    // Each button runs its step of the logic, then shows the new values. (A lambda
    // per button, not a member pointer: g++ 12 with the sanitizers warns falsely on those.)
    auto after = [this](auto step) {
        // The step is captured by value, because the returned function lives on in its label after
        // the constructor has ended.
        return [this, step] {
            step(m_logic);
            refresh();
        };
    };
    grid->addWidget(brightness, 0, 0);
    grid->addWidget(m_brightnessValue, 0, 1);
    grid->addWidget(addButton(QStringLiteral("Label15"), paneltext::plus(),
                              after([](BrightnessPanel& p) { p.label15Click(); })),
                    0, 2);
    grid->addWidget(addButton(QStringLiteral("Label16"), paneltext::minus(),
                              after([](BrightnessPanel& p) { p.label16Click(); })),
                    0, 3);
    grid->addWidget(contrast, 1, 0);
    grid->addWidget(m_contrastValue, 1, 1);
    grid->addWidget(addButton(QStringLiteral("Label19"), paneltext::plus(),
                              after([](BrightnessPanel& p) { p.label19Click(); })),
                    1, 2);
    grid->addWidget(addButton(QStringLiteral("Label20"), paneltext::minus(),
                              after([](BrightnessPanel& p) { p.label20Click(); })),
                    1, 3);
    grid->addWidget(addButton(QStringLiteral("Label21"), paneltext::save(),
                              [this] {
                                  // The request is fetched at the click, so it describes the page
                                  // of that moment; without a provider a default request is
                                  // passed.
                                  m_logic.label21Click(m_saveRequest ? m_saveRequest() : SaveRequest{});
                                  refresh();
                              }),
                    2, 0, 1, 2);
    grid->addWidget(addButton(QStringLiteral("Label22"), paneltext::exit(),
                              after([](BrightnessPanel& p) { p.label22Click(); })),
                    2, 2, 1, 2);
    refresh();
}

QLabel* Panel2::addButton(const QString& name, const QString& text, std::function<void()> click) {
    // The panel is the parent and so deletes the label; the object name set below is what label()
    // searches for.
    auto* label = new ClickLabel(text, std::move(click), this);
    label->setObjectName(name);
    return label;
}

QLabel* Panel2::label(const QString& name) const {
    // Gives nullptr when no label has that name.
    return findChild<QLabel*>(name);
}

void Panel2::refresh() {
    const BrightnessPanelView& view = m_logic.view();
    m_brightnessValue->setText(view.brightnessValue);
    m_contrastValue->setText(view.contrastValue);
    // Moved before it is shown, so the panel doesn't appear at an old place first.
    move(view.position);
    setVisible(view.visible);
}

void Panel2::mousePressEvent(QMouseEvent* event) {
    m_dragStart = event->position().toPoint();
}

void Panel2::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // The distance from the press point, mapped to the parent, is the new top left corner. With
    // the panel at (10,10), pressed at (5,5) and dragged to (25,15), the distance is (20,10) and
    // the corner goes to (30,20).
    const QPoint to = mapToParent(event->position().toPoint() - m_dragStart);
    // Without this the next refresh() would move the panel back to the stored position.
    m_logic.setPosition(to);
    move(to);
}

} // namespace runner::imagetools
