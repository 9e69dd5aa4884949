#include "runner/testmode/testmodepart.h"

#include "quadrix/datafolder.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTextFrame>
#include <QTimer>
#include <QValidator>

namespace runner {
namespace {

// Answers of a "." page are compared in upper case; the field writes them so
// as they are typed, without touching the keyboard's Caps Lock.
class UpperCaseInput : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        // Upper case can be longer ("ß" is "SS"): the caret stays behind what was typed.
        position = int(input.left(position).toUpper().size());
        input = input.toUpper();
        return Acceptable;
    }
};

void setFieldColours(QLineEdit* field, const QColor& text, const QColor& background) {
    QPalette p = field->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Window, background);
    field->setPalette(p);
    field->setAutoFillBackground(true);
}

} // namespace

TestModePart::TestModePart(ShowState& state, ShowContent& content, platform::Dialogs& dialogs,
                           TestModeControls controls)
    : m_state(state), m_content(content), m_dialogs(dialogs), m_controls(std::move(controls)),
      m_engine(*this) {
    TestModeControls& c = m_controls;
    // The fields lie on the overlay's text area: their places are the gaps'
    // places in the laid-out text, and they stay in front of it.
    QWidget* area = c.overlay->viewport();
    for (int k = 0; k < c.fields.size(); ++k) {
        QLineEdit* field = c.fields[k];
        field->setParent(area);
        field->hide();
        field->setFrame(false);
        field->installEventFilter(this);
        QObject::connect(field, &QLineEdit::textEdited, this,
                         [this, k](const QString& text) { m_engine.setFieldText(k, text); });
    }
    m_cover = new QFrame(c.overlay);
    m_cover->setObjectName(QStringLiteral("Panel8"));
    m_cover->setAutoFillBackground(true);
    QPalette white = m_cover->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_cover->setPalette(white);
    m_cover->hide();
    // The test panel in the program's plain colours, opaque over the page and
    // its text, whatever the colour of the window behind it.
    c.testPanel->setPalette(QApplication::style()->standardPalette());
    c.testPanel->setAutoFillBackground(true);
    area->installEventFilter(this);
    c.picture->installEventFilter(this);
    QObject::connect(c.evaluate, &QPushButton::clicked, this, [this] { evaluate(); });
}

TestModePart::~TestModePart() {
    for (QLineEdit* field : m_controls.fields)
        field->removeEventFilter(this);
}

void TestModePart::attach(PageDisplay& display, PageSteps& steps, const ShowPorts& ports) {
    m_display = &display;
    m_steps = &steps;
    m_ports.emplace(ports);
}

void TestModePart::ensureProtocolStarted() {
    if (m_protocolStarted) return;
    m_protocolStarted = true;
    m_engine.startProtocol(m_state.run.programFileName, m_state.run.startDateTime);
}

void TestModePart::startShow() {
    ensureProtocolStarted();
    m_engine.startShow();
    m_controls.testPanel->hide();
    m_controls.answers->clear();
    showFields();
    showProtocol();
}

// ---- TestModePort ----

void TestModePart::loadClickSection(int pageNumber) {
    m_engine.loadClickSection(pageNumber);
}

void TestModePart::searchGaps() {
    if (!m_display) return;
    const StageView& stage = m_display->stage();
    QTextDocument& overlay = m_display->overlayDocument();
    // Gaps are looked for only in rich text.
    if (!stage.overlayVisible || !stage.overlayRich) return;
    // The text as the overlay will show it: its inset, its width inside the
    // frame without scroll bars (a gap page has none).
    overlay.setDocumentMargin(stage.overlayInset);
    keepTextClearOfTestPanel(overlay, stage);
    overlay.setTextWidth(stage.overlayRect.width() - 2 * m_controls.overlay->frameWidth());
    m_cover->setGeometry(testmode::coverRect(stage.overlayRect.size()));
    const testmode::GapPage page = m_engine.prepareGapTest(overlay);
    showFields();
    if (page == testmode::GapPage::Gaps) {
        m_controls.answers->setFocus();
        focusField(0);
    }
}

void TestModePart::keepTextClearOfTestPanel(QTextDocument& overlay, const StageView& stage) {
    // On 4:3 screens the test panel at the screen's left edge covers the
    // text's left part, and a gap there with its field: a page that shows the
    // panel starts its text right of it.
    const testmode::PageMarkers markers = testmode::readMarkers(overlay.toPlainText());
    if (!markers.hasBrackets || markers.noTest || markers.quadrixPanel || markers.plotter) return;
    const QRect panel = m_controls.testPanel->geometry();
    const int covered = panel.right() + 6 - stage.overlayRect.left();
    if (panel.left() >= stage.overlayRect.left() || covered <= 0 || covered >= stage.overlayRect.width() / 2)
        return;
    QTextFrameFormat format = overlay.rootFrame()->frameFormat();
    format.setLeftMargin(stage.overlayInset + covered);
    overlay.rootFrame()->setFrameFormat(format);
}

void TestModePart::uncountPageGaps() {
    m_engine.uncountPageGaps();
}

void TestModePart::endGapTest() {
    m_engine.endGapTest();
    if (m_display) m_display->overlayDocument().setDocumentMargin(m_display->stage().overlayInset);
    showFields();
    // The panel belongs to the page's gaps; it must not cover the next page.
    m_controls.testPanel->hide();
    setOverlayScrollBars(true);
}

void TestModePart::showTestResult() {
    m_engine.showResult();
}

void TestModePart::writeTestProtocol() {
    m_engine.writeExamProtocol();
    showProtocol();
}

void TestModePart::evaluate() {
    m_engine.evaluateGaps();
    showFields();
    showProtocol();
}

// ---- TestModeHost ----

testmode::TestShowFacts TestModePart::facts() const {
    testmode::TestShowFacts f;
    f.pageIndex = m_state.show.pageIndex;
    f.askShow = m_state.show.askShow();
    f.clickQuizShow = m_state.show.clickQuizShow();
    f.examMode = m_state.show.examMode;
    f.chessMode = m_state.show.chessMode;
    f.slideshowOn = m_state.show.slideshowOn;
    f.externalPlayer = m_state.run.externalPlayer;
    if (m_display) {
        f.titlePage = m_display->currentIsTitle();
        f.pageFileName = m_display->currentName();
    }
    f.scaleFactor = m_state.page.scaleFactor;
    f.quadrixScriptPage = m_state.page.quadrixScriptPage;
    f.quadrixResultPage = m_state.page.quadrixResultPage;
    f.plotterPage = m_state.page.plotterActive;
    // A packed show is named by the folder its show.dav lies in; an unpacked one by its own folder.
    const QString folder = m_state.run.startedFromPack ? m_state.run.startFolder : m_state.run.showFolder;
    f.showName = QFileInfo(folder).fileName();
    f.programFileName = m_state.run.programFileName;
    f.startDateTime = m_state.run.startDateTime;
    f.dataFolder = quadrix::dataFolderPaths().dataFolder;
    return f;
}

testmode::TestPageFlags TestModePart::pageFlags() const {
    return testmode::pageFlagsOf(m_state);
}

void TestModePart::setPageFlags(const testmode::TestPageFlags& f) {
    testmode::storePageFlags(m_state, f);
}

std::optional<QString> TestModePart::searchSection(int pageNumber) const {
    return m_content.searchSection(pageNumber);
}

QString TestModePart::showFilePath(const QString& name) const {
    return m_content.files.exists(name) ? m_content.files.path(name) : QString();
}

void TestModePart::setTestPanelVisible(bool visible) {
    QFrame* panel = m_controls.testPanel;
    panel->setVisible(visible);
    if (visible) panel->raise();
}

void TestModePart::setOverlayScrollBars(bool on) {
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    m_controls.overlay->setHorizontalScrollBarPolicy(policy);
    m_controls.overlay->setVerticalScrollBarPolicy(policy);
    if (!on) {
        m_controls.overlay->horizontalScrollBar()->setValue(0);
        m_controls.overlay->verticalScrollBar()->setValue(0);
    }
}

void TestModePart::setCoverVisible(bool visible) {
    m_cover->setVisible(visible);
    if (visible) m_cover->raise();
}

void TestModePart::showFieldMarks() {
    showFields();
}

std::optional<QString> TestModePart::openCalculator() {
    if (!m_controls.calculator) return std::nullopt;
    std::optional<QString> value = m_controls.calculator();
    if (value && value->trimmed().isEmpty()) return std::nullopt;
    return value;
}

void TestModePart::openPlotter() {
    // The plotter belongs to the QUADRIX panel; its port opens it once it is wired.
}

void TestModePart::jumpToContentsPage(int pageNumber) {
    if (!m_display || pageNumber < 1 || pageNumber > m_state.show.pageCount) return;
    m_display->hideTextOverlay();
    m_state.page.textShown = false;
    m_state.show.pageIndex = pageNumber - 1;
    m_state.page.contentsLineJump = true;
    m_state.page.plotterActive = m_state.page.clicksUsedUp = m_state.page.evaluated = false;
    m_display->showPage();
    if (m_controls.applyStage) m_controls.applyStage();
}

void TestModePart::playPageSound(const QString& path) {
    if (!m_ports) return;
    m_ports->media.stopPlayer();
    m_ports->media.playPageSound(path);
}

void TestModePart::stopPageSound() {
    if (m_ports) m_ports->media.stopPlayer();
}

void TestModePart::showMediaPicture(const QString& path) {
    if (m_ports && m_ports->media.showNamedMediaPicture(path)) {
        m_state.page.mediaPictureShown = true;
        return;
    }
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) return;
    QLabel* label = m_controls.mediaPicture;
    label->setPixmap(
        QPixmap::fromImage(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    label->setAlignment(Qt::AlignCenter);
    m_controls.mediaPanel->show();
    m_controls.mediaPanel->raise();
    m_state.page.mediaPictureShown = true;
}

void TestModePart::hideMediaPicture() {
    m_controls.mediaPanel->hide();
    m_state.page.mediaPictureShown = false;
}

// ---- the controls ----

void TestModePart::showFields() {
    const auto& fields = m_engine.fields();
    for (int k = 0; k < m_controls.fields.size() && k < testmode::kMaxGaps; ++k) {
        QLineEdit* edit = m_controls.fields[k];
        const testmode::GapField& f = fields[k];
        if (!f.visible) {
            edit->hide();
            edit->clear();
            setFieldColours(edit, Qt::black, Qt::white);
            continue;
        }
        edit->setGeometry(f.rect);
        edit->setFont(f.font);
        setFieldColours(edit, f.textColour, f.background);
        edit->setMaxLength(f.maxLength > 0 ? f.maxLength : 32767);
        if (f.upperCaseInput) {
            if (!edit->validator()) edit->setValidator(new UpperCaseInput(edit));
        } else if (const QValidator* v = edit->validator()) {
            edit->setValidator(nullptr);
            delete v;
        }
        if (edit->text() != f.text) {
            edit->setText(f.text);
            // A "." field writes a picked word in upper case too; the answer is what it shows.
            if (edit->text() != f.text) m_engine.setFieldText(k, edit->text());
        }
        edit->show();
        edit->raise();
    }
    m_controls.answers->setPlainText(m_engine.answerList().join(QLatin1Char('\n')));
    m_controls.answers->setReadOnly(m_engine.answerListReadOnly());
}

void TestModePart::showProtocol() {
    const QStringList& lines = m_engine.protocol();
    m_controls.protocol->setPlainText(lines.join(QLatin1Char('\n')));
    if (m_controls.protocolChanged) m_controls.protocolChanged(lines);
}

void TestModePart::focusField(int field) {
    if (field < 0 || field >= m_controls.fields.size()) return;
    QLineEdit* edit = m_controls.fields[field];
    if (!m_engine.fields()[field].visible) return;
    edit->setFocus();
    // The overlay may become visible only when the stage is copied onto the
    // window after this command; the focus waits for that.
    if (!edit->isVisible())
        QTimer::singleShot(0, edit, [edit] {
            if (edit->isVisible()) edit->setFocus();
        });
}

int TestModePart::fieldIndex(QObject* watched) const {
    for (int k = 0; k < m_controls.fields.size(); ++k)
        if (m_controls.fields[k] == watched) return k;
    return -1;
}

bool TestModePart::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (const int k = fieldIndex(watched); k >= 0) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusField(m_engine.nextField(k));
                return true;
            }
        } else if (type == QEvent::MouseButtonPress) {
            m_engine.fieldClick(k);
            showFields();
        } else if (type == QEvent::MouseButtonDblClick) {
            m_engine.fieldDoubleClick(k);
            showFields();
        }
        return false;
    }
    if (type != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (watched == m_controls.picture) {
        m_engine.graphicClick(at.x(), at.y(), mouse->button());
    } else if (watched == m_controls.overlay->viewport()) {
        QTextEdit* overlay = m_controls.overlay;
        const QTextDocument& document = *overlay->document();
        m_engine.textClick(document, overlay->cursorForPosition(at).position());
        if (const auto& word = m_engine.pickedWord()) {
            // Selected after the text box has placed its own caret for this press.
            const int start = word->start;
            const int length = word->length;
            QTimer::singleShot(0, overlay, [overlay, start, length] {
                QTextCursor cursor(overlay->document());
                cursor.setPosition(start);
                cursor.setPosition(start + length, QTextCursor::KeepAnchor);
                overlay->setTextCursor(cursor);
            });
        }
    }
    return false;
}

} // namespace runner
