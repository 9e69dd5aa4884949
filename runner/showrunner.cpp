/*
 * Connects the show logic to the controls of the main window. The constructor builds the parts on
 * the form's controls, then the page display and the navigator, which reach those parts through
 * ports(). load() fills the state and content, and startPages() then shows them. From there on key
 * releases, label clicks, menu items and Timer1 ticks pass through run(), which admits one command
 * at a time and afterwards has applyStage() copy the StageView onto the controls. The logic calls
 * back through the window port for things such as the black cover or the slideshow menu.
 */
#include "runner/showrunner.h"

#include "runner/chess/chesspart.h"
#include "runner/imagetools/imagetoolspart.h"
#include "runner/loadshow.h"
#include "runner/media/mediapart.h"
#include "runner/pagescript/pagescriptpart.h"
#include "runner/presenterscreen.h"
#include "runner/quadrixpanel/quadrixpanelpart.h"
#include "runner/recorder/recorderpart.h"
#include "runner/testmode/testmodepart.h"
#include "runner/tform1.h"
#include "runner/transitions/transitionpart.h"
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
#include <QWindow>

#include <functional>
#include <utility>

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
        // The release must also lie inside the label, so dragging off it before letting go cancels
        // the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

namespace {
// Sets the roles in pairs because labels draw with Window and WindowText, text fields with Base
// and Text. Without the automatic fill a child label would let its parent's background show
// through.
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

// The order of construction matters. The parts come first, and their callbacks look up m_display
// only when called, since it is still null here; a part must therefore not call them from its
// constructor. ports() dereferences every part, so the display and the navigator can follow only
// when all parts exist.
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
    m_media =
        MediaPart::withQtPlayer(form.state(), m_content.files, dialogs, form.screen(),
                                {form.Panel3, form.Panel4, form.Panel7, form.Image5, form.Timer2, form.Panel1,
                                 form.Panel5, &form.mediaPanelGeometry, &form.externalPageFile},
                                [this] { return m_display->fullPicture(); });
    m_transitions = std::make_unique<TransitionPart>(
        form.state(), dialogs, form.screen().width, *form.Image1, *form.Timer1,
        [this] { return m_display->currentKind() == PageKind::External; });
    // Takes *m_media itself, not a callback, so the media part has to be built before it; the
    // image tools below need *m_pageScript in the same way.
    m_pageScript = std::make_unique<PageScriptPart>(
        form.state(), m_content, form.keys(), *m_media, *form.Image1, *form.Timer1,
        [this]() -> StageView& { return m_display->stage(); }, [this] { applyStage(); });
    m_imageTools =
        std::make_unique<ImageToolsPart>(form.state(), dialogs,
                                         ImageToolsWidgets{&form, &form.Panel2, form.Image1, form.Panel7,
                                                           form.Image5, form.RichEdit2, form.RichEdit7},
                                         *m_pageScript, [this]() -> PageDisplay& { return *m_display; });
    m_chess = std::make_unique<ChessPart>(form.state(), m_content, dialogs,
                                          ChessControls{&form, form.Image1, form.Label11, form.Panel1,
                                                        form.RichEdit7, form.Panel4, form.StringGrid1,
                                                        [&form](bool framed) { form.setFullScreen(framed); },
                                                        [&form] { return form.isFramed(); }});
    m_recorder = std::make_unique<RecorderPart>(form);
    m_quadrix = std::make_unique<QuadrixPanelPart>(
        form.state(), m_content, dialogs, form.screen(),
        QuadrixPanelWidgets{form.RichEdit2, form.Panel6, form.Memo6, form.Panel7, form.Image5, form.Memo7,
                            form.gapFields},
        QuadrixPanelShow{[this]() -> StageView& { return m_display->stage(); },
                         [this]() -> QTextDocument& { return m_display->overlayDocument(); },
                         [this] { ports().testMode.searchGaps(); }, [&form] { return form.quadrixSession; }});
    m_display = std::make_unique<PageDisplay>(form.state(), m_content, ports(), dialogs, form.screen());
    m_navigator = std::make_unique<Navigator>(form.state(), m_content, *m_display, ports(), dialogs);
    // Chess and test mode need the display and the navigator's steps, which were themselves built
    // with ports to these two parts. attach() closes that circle once both sides exist.
    m_chess->attach(*m_display, m_navigator->steps());
    m_testMode->attach(*m_display, m_navigator->steps(), ports());
    createNavigatorLabels();
    createSlideshowMenu();
    m_subtitle = new QLabel(form.Panel5);
    m_subtitle->setObjectName(QStringLiteral("Panel5Caption"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    // The text box shows the display's own document, so changed page text appears without copying;
    // applyStage() only sets its margin, colour and place.
    form.RichEdit2->setDocument(&m_display->overlayDocument());
    QObject::connect(form.Timer1, &QTimer::timeout, form.Timer1, [this] { timer1(); });
    m_blackCover = std::make_unique<BlackCover>(form);
}

// Runs before the members are destroyed, so the text box lets go of the overlay document while the
// display still holds it. The replacement is a child of the text box and is deleted with it.
ShowRunner::~ShowRunner() {
    // The overlay document belongs to the page display, not to the text box.
    if (m_form.RichEdit2) m_form.RichEdit2->setDocument(new QTextDocument(m_form.RichEdit2));
}

// Holds references only, so a new struct for each call costs little, but every part must already
// exist. The initializers have to keep the order of the fields in ShowPorts.
ShowPorts ShowRunner::ports() {
    return ShowPorts{.window = *this,
                     .media = *m_media,
                     .transitions = *m_transitions,
                     .pageScript = *m_pageScript,
                     .imageTools = *m_imageTools,
                     .testMode = *m_testMode,
                     .quadrixPanel = *m_quadrix,
                     .chess = *m_chess,
                     .recorder = *m_recorder};
}

// Commands that arrive while another runs are dropped, not queued. A command that itself calls
// run() would lose the inner one without notice, unless m_busy is cleared for that time as
// openSlideshowMenu() does.
template <class Command> void ShowRunner::run(Command command) {
    // A page build waits for the player and shows its effect with the events
    // running; keys, clicks and ticks meanwhile do not start another command.
    if (m_busy) return;
    m_busy = true;
    command();
    applyStage();
    // Comes after applyStage() so that the QUADRIX panel finds the controls already showing the
    // new stage.
    m_quadrix->afterStage();
    m_busy = false;
}

void ShowRunner::createNavigatorLabels() {
    // Left to right after the page counter, in the navigator's design width of 1000.
    int x = 110;
    for (const auto& label : navigatorLabels()) {
        const QString name = QString::fromLatin1(label.name);
        Navigator* n = m_navigator.get();
        // A pointer to a Navigator member function, copied into the lambda so that a later click
        // does not depend on the label list.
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
        // 60 for the label and 14 for the gap: the labels start at 110, 184, 258 and so on.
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
    // Carries no command; choosing it just closes the menu.
    m_menu->addAction(QStringLiteral("Exit"));
}

// Does not go through run(), so no stage is copied yet; that happens with startPages(). Test mode
// starts after loadShow() so that it meets the new show's state and content.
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
    // take() also removes the entry, even if run() then drops the command. A key whose press was
    // not seen yields no modifiers, so those of the release decide: F11 pressed alone but released
    // with Shift down counts as Shift+F11.
    const Qt::KeyboardModifiers held = m_pressModifiers.take(key) | modifiers;
    run([&] { m_navigator->formKeyUp(key, held); });
}

void ShowRunner::timer1() {
    run([this] { m_navigator->slideshow().timer1Timer(); });
}

// Besides run(), the test mode and page script parts call this through their callbacks, also in
// the middle of a command. It must therefore stay repeatable and copy the whole stage each time.
void ShowRunner::applyStage() {
    TForm1& f = m_form;
    const StageView& s = m_display->stage();
    // Without a running show the controls belong to the start screen, so nothing of the stage is
    // copied onto them; the timer stops so that no more ticks reach the slideshow.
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
        // Centres the picture: one 400 pixels wider than the view has a range of 0 to 400, so 200
        // hides the same strip on both sides.
        h->setValue((h->minimum() + h->maximum()) / 2);
        v->setValue((v->minimum() + v->maximum()) / 2);
    }

    // From here on the raise() calls set the stacking, the last one on top: subtitle, page text,
    // test panel, navigator, black cover. Moving a block changes what covers what.
    if (s.subtitleVisible) {
        m_subtitle->setText(s.subtitle);
        // A width of 12 becomes 40, one of 300 stays. The caption then fills the whole panel,
        // which keeps its text centred.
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
    if (m_blackCover->shown()) m_blackCover->setShown(true); // stays above a page the slideshow steps to
    // A hidden control keeps no focus: the show's keys go to the window.
    if (QWidget* focus = f.focusWidget(); focus && !focus->isVisible()) f.setFocus();

    // Setting the interval or calling start() on a running timer begins its period anew, hence the
    // tests here and below. Otherwise, with 5000 ms, a key pressed after 4000 ms would put the
    // next page off to 9000 ms. An interval of 0 or less leaves the old one in place.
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
    // The argument means "framed", as setFramed() shows, so false asks for the window without a
    // frame.
    f.setFullScreen(false);
}

void ShowRunner::resetToStartScreen() {
    // Ends a call that comes back here while the form's own reset is still running.
    if (m_inReset) return;
    m_inReset = true;
    m_blackCover->setShown(false);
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
    // Without that label the menu opens at the navigator's left edge.
    if (m_slideshowLabel)
        at.setX(m_slideshowLabel->mapToGlobal(QPoint(m_slideshowLabel->width() / 2, 0)).x());
    // The menu's items are commands of their own.
    const bool busy = std::exchange(m_busy, false);
    m_menu->exec(at);
    m_busy = busy;
}

void ShowRunner::toggleNavigator() {
    m_form.Panel1->setVisible(!m_form.Panel1->isVisible());
}

void ShowRunner::setTopMost(bool topMost) {
    // Through the widget the flag makes the window anew, and its native
    // children with it: after a film had played, the screen then kept the old
    // page while the show went on. The window itself takes the flag in place.
    if (QWindow* window = m_form.windowHandle()) {
        Qt::WindowFlags flags = m_form.windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
        // Only records the flags in the widget, so that windowFlags() agrees with the window; the
        // next line makes the actual change.
        m_form.overrideWindowFlags(flags);
        window->setFlag(Qt::WindowStaysOnTopHint, topMost);
        return;
    }
    // Read beforehand because setWindowFlag() hides a visible widget, which then has to be shown
    // again.
    const bool visible = m_form.isVisible();
    m_form.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (visible) m_form.show();
}

bool ShowRunner::inputHasFocus() const {
    return takesTypedText(m_form.focusWidget());
}

// The cover itself holds the blanked state; screenBlanked() and applyStage() ask it, so no second
// flag has to be kept in step.
void ShowRunner::setScreenBlanked(bool blanked) {
    m_blackCover->setShown(blanked);
}

bool ShowRunner::screenBlanked() const {
    return m_blackCover->shown();
}

} // namespace runner
