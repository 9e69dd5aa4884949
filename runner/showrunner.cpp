#include "runner/showrunner.h"

#include "runner/loadshow.h"
#include "runner/testmode/testmodepart.h"
#include "runner/tform1.h"
#include "system/documents.h"
#include "system/processes.h"

#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace runner {

// A navigator label: acts on a click and keeps the press from starting a drag of the navigator.
class CommandLabel : public QLabel {
public:
    CommandLabel(const QString& caption, QWidget* parent, std::function<void()> onClick)
        : QLabel(caption, parent), m_onClick(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

namespace {
void setColours(QWidget* w, const QColor& background, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

ShowRunner::ShowRunner(TForm1& form, platform::Dialogs& dialogs) : m_form(form), m_dialogs(dialogs) {
    m_testMode = std::make_unique<TestModePart>(
        form.state(), m_content, dialogs,
        TestModeControls{form.Image1, form.RichEdit2, form.Panel6, form.Memo6, form.Button2, form.Panel7,
                         form.Image5, form.Memo9, form.gapFields,
                         [&form] { return form.openCalculator ? form.openCalculator() : std::nullopt; },
                         [&form](const QStringList& lines) {
                             if (form.testProtocolChanged) form.testProtocolChanged(lines);
                         },
                         [this] { applyStage(); }});
    m_display = std::make_unique<PageDisplay>(form.state(), m_content, ports(), dialogs, form.screen());
    m_navigator = std::make_unique<Navigator>(form.state(), m_content, *m_display, ports(), dialogs);
    m_testMode->attach(*m_display, m_navigator->steps(), ports());
    createNavigatorLabels();
    createSlideshowMenu();
    m_subtitle = new QLabel(form.Panel5);
    m_subtitle->setObjectName(QStringLiteral("Panel5Caption"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    form.RichEdit2->setDocument(&m_display->overlayDocument());
    QObject::connect(form.Timer1, &QTimer::timeout, form.Timer1, [this] { timer1(); });
}

ShowRunner::~ShowRunner() {
    // The overlay document belongs to the page display, not to the text box.
    if (m_form.RichEdit2) m_form.RichEdit2->setDocument(new QTextDocument(m_form.RichEdit2));
}

ShowPorts ShowRunner::ports() {
    return ShowPorts{
        .window = *this, .media = *this, .imageTools = *this, .testMode = *m_testMode, .quadrixPanel = *this};
}

template <class Command> void ShowRunner::run(Command command) {
    command();
    applyStage();
}

void ShowRunner::createNavigatorLabels() {
    // Left to right after the page counter, in the navigator's design width of 1000.
    int x = 110;
    for (const auto& label : navigatorLabels()) {
        const QString name = QString::fromLatin1(label.name);
        Navigator* n = m_navigator.get();
        const auto click = label.click;
        auto* widget = new CommandLabel(label.caption, m_form.Panel1,
                                        [this, n, click] { run([n, click] { (n->*click)(); }); });
        widget->setObjectName(name);
        widget->setToolTip(label.toolTip);
        widget->setAlignment(Qt::AlignCenter);
        widget->setGeometry(x, 4, 60, 26);
        // All command labels have a highlight background; [G] a white one.
        if (name == QLatin1String("Label26"))
            setColours(widget, Qt::white, Qt::black);
        else
            setColours(widget, widget->palette().color(QPalette::Highlight),
                       widget->palette().color(QPalette::HighlightedText));
        if (name == QLatin1String("Label9")) m_slideshowLabel = widget;
        x += 74;
    }
}

void ShowRunner::createSlideshowMenu() {
    m_menu = new QMenu(&m_form);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    Navigator* n = m_navigator.get();
    m_menu->addAction(QStringLiteral("Alle Parameter"),
                      [this, n] { run([n] { n->slideshow().menuAllParameters(); }); });
    m_menu->addAction(QStringLiteral("Bildformat"),
                      [this, n] { run([n] { n->slideshow().menuPictureFormat(); }); });
    m_menu->addAction(QStringLiteral("Blenden"),
                      [this, n] { run([n] { n->slideshow().menuTransitions(); }); });
    m_menu->addAction(QStringLiteral("Geschwindigkeit"),
                      [this, n] { run([n] { n->slideshow().menuSpeed(); }); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Slideshow EIN"),
                      [this, n] { run([n] { n->slideshow().menuSlideshowOn(); }); });
    m_menu->addAction(QStringLiteral("Slideshow AUS"),
                      [this, n] { run([n] { n->slideshow().menuSlideshowOff(); }); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Exit"));
}

void ShowRunner::load(const QStringList& archiveLines) {
    loadShow(m_form.state(), m_content, archiveLines, ports(), m_dialogs);
    m_testMode->startShow();
}

void ShowRunner::startPages() {
    run([this] { m_navigator->steps().startShowPages(); });
}

void ShowRunner::showPage() {
    run([this] { m_display->showPage(); });
}

void ShowRunner::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    m_pressModifiers.insert(key, modifiers);
}

void ShowRunner::keyUp(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = m_pressModifiers.take(key) | modifiers;
    run([&] { m_navigator->formKeyUp(key, held); });
}

void ShowRunner::timer1() {
    run([this] { m_navigator->slideshow().timer1Timer(); });
}

void ShowRunner::applyStage() {
    TForm1& f = m_form;
    const StageView& s = m_display->stage();
    if (!f.state().show.showRunning) {
        f.Timer1->stop();
        return;
    }
    f.Label11->setText(s.counter);

    f.Image1->setPixmap(QPixmap::fromImage(s.picture));
    f.Image1->resize(s.picture.size());
    f.Image1->setVisible(s.pictureVisible);
    f.ScrollBox1->setGeometry(f.rect());
    const Qt::ScrollBarPolicy bars = s.scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    f.ScrollBox1->setHorizontalScrollBarPolicy(bars);
    f.ScrollBox1->setVerticalScrollBarPolicy(bars);
    if (s.scrollBars) {
        QScrollBar* h = f.ScrollBox1->horizontalScrollBar();
        QScrollBar* v = f.ScrollBox1->verticalScrollBar();
        h->setValue((h->minimum() + h->maximum()) / 2);
        v->setValue((v->minimum() + v->maximum()) / 2);
    }

    if (s.subtitleVisible) {
        m_subtitle->setText(s.subtitle);
        f.Panel5->resize(qMax(40, s.subtitleWidth), f.Panel5->height());
        m_subtitle->setGeometry(f.Panel5->rect());
        f.Panel5->raise();
        f.Panel5->show();
    } else {
        f.Panel5->hide();
    }

    if (s.overlayVisible) {
        QPalette p = f.RichEdit2->palette();
        p.setColor(QPalette::Base, s.overlayColour);
        f.RichEdit2->setPalette(p);
        m_display->overlayDocument().setDocumentMargin(s.overlayInset);
        f.RichEdit2->setGeometry(s.overlayRect);
        f.RichEdit2->raise();
        f.RichEdit2->show();
        if (f.Panel6->isVisible()) f.Panel6->raise(); // the test panel stays over the page text
    } else {
        f.RichEdit2->hide();
    }
    f.Panel1->raise();
    // A hidden control keeps no focus: the show's keys go to the window.
    if (QWidget* focus = f.focusWidget(); focus && !focus->isVisible()) f.setFocus();

    if (f.Timer1->interval() != s.timerIntervalMs && s.timerIntervalMs > 0)
        f.Timer1->setInterval(s.timerIntervalMs);
    if (s.timerOn && !f.Timer1->isActive()) f.Timer1->start();
    if (!s.timerOn && f.Timer1->isActive()) f.Timer1->stop();
}

void ShowRunner::enterShowWindow() {
    TForm1& f = m_form;
    f.Memo1->hide();
    f.RichEdit1->hide();
    QPalette p = f.palette();
    p.setColor(QPalette::Window, Qt::black);
    f.setPalette(p);
    f.ScrollBox1->setGeometry(f.rect());
    f.Image1->show();
    f.ScrollBox1->raise();
    f.ScrollBox1->show();
    f.Panel1->raise();
    f.Panel1->show();
    f.setFullScreen(false);
}

void ShowRunner::resetToStartScreen() {
    if (m_inReset) return;
    m_inReset = true;
    m_form.resetToStartScreen();
    m_inReset = false;
}

void ShowRunner::setFramed(bool framed) {
    m_form.setFullScreen(framed);
}

void ShowRunner::endProgram() {
    m_form.RichEdit1->clear(); // the archive lines of the show that ended
    emit m_form.programEndRequested();
}

void ShowRunner::openSlideshowMenu() {
    // At the middle of the [~] label, vertically in the middle of the navigator.
    QPoint at = m_form.Panel1->mapToGlobal(QPoint(0, m_form.Panel1->height() / 2));
    if (m_slideshowLabel)
        at.setX(m_slideshowLabel->mapToGlobal(QPoint(m_slideshowLabel->width() / 2, 0)).x());
    m_menu->exec(at);
}

void ShowRunner::toggleNavigator() {
    m_form.Panel1->setVisible(!m_form.Panel1->isVisible());
}

void ShowRunner::setTopMost(bool topMost) {
    const bool visible = m_form.isVisible();
    m_form.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (visible) m_form.show();
}

bool ShowRunner::openWithAssociatedProgram(const QString& path) {
    // Only documents and media: the helper refuses programs, scripts and desktop entries.
    const bool started = platform::shellStart(path, QString(), QFileInfo(path).absolutePath(), 1) ==
                         platform::StartResult::Started;
    // Closing the window ends the program opened for the last such page.
    if (started) m_form.externalPageFile = path;
    return started;
}

void ShowRunner::endAssociatedProgram(const QString& path) {
    const QString program = platform::findAssociatedProgram(path);
    if (!program.isEmpty()) platform::terminateByExeName(QFileInfo(program).fileName());
    if (m_form.externalPageFile == path) m_form.externalPageFile.clear();
}

void ShowRunner::hideQuadrixHelp() {
    m_form.Memo7->hide();
}

void ShowRunner::hideBrightnessPanel() {
    m_form.Panel2->hide();
}

} // namespace runner
