/*
 * Builds the program's main window: it creates the stage, the panels, the text boxes, the answer
 * fields and the timers, fills the show state's run data, and fits everything to the screen. The
 * constructor works in three stages that depend on each other: the controls are made at fixed
 * design coordinates, then scaled once, then partly given positions and sizes calculated from the
 * screen. Those last values are already in screen pixels, so they must come after the scaling.
 * ShowRunner is made along with the controls and works on them, so it is destroyed before them.
 * Small helpers at the top handle colours, names and the fitting of the test panel's heading.
 */
#include "runner/tform1.h"

#include "runner/screenlayout.h"
#include "runner/showrunner.h"
#include "system/folders.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace runner {
namespace {

const QColor kStartScreenColour(100, 120, 140);
const QColor kNavigatorColour(64, 64, 96);
const QColor kInfoColour(255, 255, 225); // the system's tool tip (info) colour

// Design geometry of the start button on the 1024 x 768 layout.
const QRect kButton1Design(382, 344, 260, 64);
// Design geometry of the navigator bar; its labels are laid out by the navigation.
const QRect kPanel1Design(12, 700, 1000, 34);

// The line breaks are part of the text: nothing wraps it, so fitHeadingToPanel measures exactly
// these lines and changes only the font size.
const QString kTestPanelHeading = QStringLiteral(
    "   \n  Editor, Bilder, Media-\n  player und Rechner\n  mit Maus verschiebbar.\n"
    "  ------------------------------\n  Die Antworten in die\n  Lücken schreiben und\n  dann <<Bewerten>>.");

// Window is the role plain widgets and labels fill with, Base the one text boxes and tables use,
// so setting both serves every kind of control passed in. Labels and other plain child widgets
// paint no background unless auto fill is on. The widget's own palette is the starting point, so a
// text colour set earlier survives.
void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The counterpart for text: WindowText is used by labels, Text by input controls. Controls on the
// widget that set no colour of their own inherit it.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// The heading's lines are fixed texts and the panel's width is fixed by the
// screen: where the widest line would run past the panel's right edge, the
// heading's font gets smaller until every line shows whole.
void fitHeadingToPanel(QLabel* heading, int panelWidth) {
    constexpr int kRightMargin = 4;
    constexpr double kSmallestPointSize = 5.0;
    // The heading's x position counts here, so the label must have its text, its font and its
    // place before this is called. With a panel 200 wide and the label at x = 10, the lines may be
    // 186 wide.
    const int available = panelWidth - heading->x() - kRightMargin;
    const QStringList lines = heading->text().split(QLatin1Char('\n'));
    QFont font = heading->font();
    const auto widest = [&lines](const QFont& f) {
        const QFontMetrics metrics(f);
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        return width;
    };
    // The size is tested before each step of half a point, so it never drops below the smallest
    // size: from 5.5 one more step to 5.0 is allowed, from 5.0 none. A font set in pixels reports
    // -1 here and is left as it is.
    while (widest(font) > available && font.pointSizeF() - 0.5 >= kSmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != heading->font()) heading->setFont(font);
}

// The explicit hide keeps the panel hidden when its parent window is shown; without it Qt would
// show the panel together with the window. The parent owns the panel.
QFrame* hiddenPanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->hide();
    return panel;
}

// Returns the widget with its own type, so that a control can be made, named and assigned in one
// expression.
template <class Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A new QImage holds undefined pixels until it is filled.
QImage blackImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

TForm1::TForm1(platform::Dialogs& dialogs, platform::KeyState& keys, const platform::ScreenInfo& screen,
               QWidget* parent)
    : QWidget(parent), m_dialogs(dialogs), m_keys(keys), m_screen(screen) {
    setWindowTitle(QStringLiteral("lumashow"));
    setFocusPolicy(Qt::StrongFocus); // the stage's keys go to the window during a show
    createComponents();
    FormCreate();
    // Every other window of the program is modal and hands the focus back
    // without a new activation, so the activation steps run once, here.
    FormActivate();
}

TForm1::~TForm1() {
    // The filter was installed on the application object, which may already be gone when the
    // window is destroyed.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    m_runner.reset(); // before the controls it works on
}

void TForm1::createComponents() {
    Button1 = named(new QPushButton(QStringLiteral("Start SHOW"), this), QStringLiteral("Button1"));
    Button1->setFont(QFont(QStringLiteral("Arial"), 19));
    Button1->setGeometry(kButton1Design);
    connect(Button1, &QPushButton::clicked, this, &TForm1::startShow);

    ScrollBox1 = named(new QScrollArea(this), QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // The scroll area leaves the size of Image1 alone; the code that sets the picture also sets
    // the label's size, as clearPagePicture does.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->hide();
    Image1 = named(new QLabel, QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // The scroll area takes over Image1, which was made without a parent, and moves it onto its
    // viewport. Image2 is made on the same viewport afterwards and so lies in front of it.
    ScrollBox1->setWidget(Image1);
    Image2 = named(new QLabel(ScrollBox1->viewport()), QStringLiteral("Image2"));
    Image2->hide();

    Panel1 = hiddenPanel(this, QStringLiteral("Panel1"));
    Panel1->setFont(QFont(QStringLiteral("Courier New"), 16, QFont::Bold));
    Panel1->setGeometry(kPanel1Design);
    Label11 = named(new QLabel(QStringLiteral("000"), Panel1), QStringLiteral("Label11"));
    Label11->setGeometry(10, 4, 90, 26);

    Panel2 = hiddenPanel(this, QStringLiteral("Panel2"));
    Panel2->setGeometry(10, 10, 260, 120);
    Panel3 = hiddenPanel(this, QStringLiteral("Panel3"));
    Panel3->setGeometry(262, 10, 500, 80);
    Panel4 = hiddenPanel(this, QStringLiteral("Panel4"));
    Panel4->setGeometry(600, 40, 400, 400);
    setBackground(Panel4, Qt::black);
    StringGrid1 = named(new QTableWidget(8, 8, Panel4), QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(0, 0, 400, 400);
    Panel5 = hiddenPanel(this, QStringLiteral("Panel5"));
    Panel5->setGeometry(112, 640, 800, 40);
    Panel5->setFont(QFont(QStringLiteral("Arial"), 19));
    setBackground(Panel5, Qt::gray);
    setTextColour(Panel5, Qt::yellow);

    Panel6 = hiddenPanel(this, QStringLiteral("Panel6"));
    Label25 = named(new QLabel(Panel6), QStringLiteral("Label25"));
    Memo6 = named(new QPlainTextEdit(Panel6), QStringLiteral("Memo6"));
    Button2 = named(new QPushButton(QStringLiteral("Bewerten"), Panel6), QStringLiteral("Button2"));
    Button2->resize(100, 30);

    Panel7 = hiddenPanel(this, QStringLiteral("Panel7"));
    setBackground(Panel7, Qt::white);
    Image5 = named(new QLabel(Panel7), QStringLiteral("Image5"));

    RichEdit1 = named(new QTextEdit(this), QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(10, 10, 768, 600);
    RichEdit1->hide();
    RichEdit2 = named(new QTextEdit(this), QStringLiteral("RichEdit2"));
    RichEdit2->setReadOnly(true);
    RichEdit2->setFont(QFont(QStringLiteral("Courier New"), 13, QFont::Bold));
    RichEdit2->hide();
    RichEdit7 = named(new QTextEdit(this), QStringLiteral("RichEdit7"));
    RichEdit7->setReadOnly(true);
    RichEdit7->hide();
    Memo1 = named(new QPlainTextEdit(this), QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 10, 768, 600);
    Memo1->hide();
    Memo7 = named(new QPlainTextEdit(this), QStringLiteral("Memo7"));
    Memo7->setReadOnly(true);
    Memo7->hide();
    Memo9 = named(new QPlainTextEdit(this), QStringLiteral("Memo9"));
    Memo9->hide();
    // The names count from 1, the list from 0: Edit1 is gapFields[0] and Edit20 is gapFields[19].
    for (int i = 1; i <= 20; ++i) {
        auto* field = named(new QLineEdit(this), QStringLiteral("Edit%1").arg(i));
        field->hide();
        gapFields.append(field);
    }

    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    Timer2 = named(new QTimer(this), QStringLiteral("Timer2"));

    // The navigator labels, the slideshow menu and the subtitle text belong to
    // the show logic; made here, so that they scale with their panels.
    m_runner = std::make_unique<ShowRunner>(*this, m_dialogs);
}

void TForm1::FormCreate() {
    chessFieldTableOn = false;
    StringGrid1->hide();
    StringGrid1->lower();

    m_state.run.startFolder = QDir::currentPath();
    m_state.run.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    m_state.run.startDateTime = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // Uses the stored start time instead of asking the clock again, so the text in Memo9 and the
    // run state carry the same time.
    Memo9->setPlainText(QStringList{QStringLiteral(" "), m_state.run.programFileName,
                                    m_state.run.startDateTime, QStringLiteral(" ")}
                            .join(QLatin1Char('\n')));

    setWindowColour(kStartScreenColour);
    // Key preview (the window sees every key before its focused control) and
    // panel dragging both watch the events of the application.
    QCoreApplication::instance()->installEventFilter(this);

    // Must run exactly once and before any size taken from the screen is set: it multiplies the
    // current geometry, so a second run would enlarge everything again.
    scaleControls();
    setBackground(ScrollBox1, Qt::black);
    setBackground(ScrollBox1->viewport(), Qt::black);
    setBackground(Image1, Qt::black);
    setTextColour(Label11, Qt::white);

    m_state.run.showFolder = m_state.run.startFolder;
    const ExtractionFolder extraction =
        prepareExtractionFolder(platform::getTempFolder(), QDir::currentPath());
    m_state.run.extractionFolder = extraction.path;
    // If the folder could not be prepared, the user gets the message and the window is still
    // built; panelFolder then keeps its initial value.
    if (!extraction.failureMessage.isEmpty()) {
        m_dialogs.message(extraction.failureMessage);
    } else {
        m_state.run.panelFolder = readStartFolderFile(extraction.path + QStringLiteral("/averz.stm"));
    }

    RichEdit1->document()->setDocumentMargin(10);

    const QSize pictureBox = pictureBoxSize(m_screen);
    Image1->resize(pictureBox);
    Image2->resize(pictureBox);
    m_state.run.screenWidth = m_screen.width;
    m_state.run.screenHeight = m_screen.height;

    setGeometry(0, 0, m_screen.width, m_screen.height);
    // Changing a window flag hides a window that is already visible, so this belongs here, before
    // the window is first shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowState(Qt::WindowMaximized);
    Button1->setFocus();
}

void TForm1::FormActivate() {
    Memo7->setGeometry(quadrixHelpRect(m_screen));
    setBackground(Memo7, QColor(230, 230, 240));

    for (QLineEdit* field : gapFields) {
        field->hide();
        field->setFrame(false);
        setBackground(field, kInfoColour);
    }

    wrongAnswerColour = QColor(220, 220, 220);
    plotterRange = 10;
    setWindowColour(kStartScreenColour);
    move(0, 0);
    setBackground(RichEdit2, Qt::white);
    rememberedWindowSize = size();

    // The position depends on the navigator's size, which has been scaled by now.
    Panel1->move(navigatorPosition(m_screen, Panel1->size()));
    setBackground(Panel1, kNavigatorColour);
    Panel2->move(10, 10);
    Panel3->move((m_screen.width - Panel3->width()) / 2, 10);
    // The random generator of Qt is seeded by the system; nothing to do here.

    const TestPanelLayout testPanel = testPanelLayout(m_screen);
    pageCanvas = blackImage(testPanel.pageCanvas);
    // Replaces the scaled size of Panel6; the places of the controls on it are all worked out
    // again below from this new size.
    Panel6->resize(testPanel.panelWidth, testPanel.panelHeight);
    if (screenSizeClass(m_screen) == ScreenSizeClass::Large) {
        QFont font = Panel6->font();
        font.setPointSize(9);
        Panel6->setFont(font);
        Label25->setFont(QFont(font.family(), 10, QFont::Bold));
        Button2->setFont(QFont(font.family(), 12, QFont::Bold));
    }
    Panel6->move(10, 10);
    // The order matters: text, font and position decide the fit, the fit decides the label's
    // height, and Memo6 starts below that height.
    Label25->setText(kTestPanelHeading);
    Label25->move(10, 15);
    fitHeadingToPanel(Label25, Panel6->width());
    Label25->adjustSize();
    Button2->move(20, Panel6->height() - Button2->height() - 30);
    // With a panel 600 high, a heading 180 high and a button 30 high, the box starts at 15 + 180 +
    // 15 = 210 and is 600 - 180 - 60 - 30 = 330 high. It ends at 540, just where Button2 begins; a
    // taller button leaves a gap between them.
    Memo6->setGeometry(15, Label25->y() + Label25->height() + 15, Panel6->width() - 35,
                       Panel6->height() - Label25->height() - 2 * Button2->height() - 30);

    mediaPanelGeometry = mediaPicturePanelRect(m_screen);
    Panel7->setGeometry(mediaPanelGeometry);
    Image5->setGeometry(10, 10, Panel7->width() - 20, Panel7->height() - 20);

    Button1->setFocus();
    RichEdit7->setGeometry(40, 80, chessMoveListWidth(m_screen), RichEdit7->height());
    setBackground(RichEdit7, kInfoColour);
    RichEdit7->hide();
    // The chess board is set up by the chess glue when it lands.
}

void TForm1::scaleControls() {
    const WindowScale scale = mainWindowScale(m_screen);
    const auto scaleOne = [&scale](QWidget* control) {
        const QRect g = control->geometry();
        control->setGeometry(scaled(g.x(), scale.geometry), scaled(g.y(), scale.geometry),
                             scaled(g.width(), scale.geometry), scaled(g.height(), scale.geometry));
        // Only fonts set on the control itself are scaled. An inherited font follows its parent's:
        // at a factor of 1.5 the 19 points of Panel5 become 28.5, and a label on it without its
        // own font gets 28.5 too. Scaling that again would give 42.75.
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont font = control->font();
            // Fonts set in pixels report no point size and keep their size.
            if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale.font);
            control->setFont(font);
        }
    };
    const QList<QWidget*> panels{Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel7};
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == ScrollBox1) continue; // the stage always fills the window
        scaleOne(control);
        // The controls on the panels scale with them; the inner parts of
        // Qt's own controls lay themselves out.
        if (panels.contains(control))
            for (QWidget* inner : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                scaleOne(inner);
    }
}

// Controls without a background of their own inherit this colour from the window.
void TForm1::setWindowColour(const QColor& colour) {
    setBackground(this, colour);
}

// Picture and label get the same fixed size, whatever size the label had from the screen or from
// an earlier page.
void TForm1::clearPagePicture() {
    Image1->setPixmap(QPixmap::fromImage(blackImage(QSize(1000, 750))));
    Image1->resize(1000, 750);
}

} // namespace runner
