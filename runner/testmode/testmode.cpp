/*
 * Runs the gap tests and picture click tests of a show and turns their counts into a result
 * message, a protocol and saved files. prepareGapTest turns a text page into answer fields, the
 * click and text methods fill them, and evaluateGaps compares them with the expected answers.
 * Picture clicks go through graphicClick, which needs the lines that loadClickSection fetched.
 * Both kinds of test add to m_counters, which last for a whole show until startShow clears them,
 * while gaps, questions and fields belong to the current page. Page flags live with the host:
 * methods that change them take a copy and hand it back through setPageFlags.
 */
#include "runner/testmode/testmode.h"

#include "runner/pagedisplay.h"
#include "runner/testmode/examprotocol.h"
#include "system/folders.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBlock>

#include <cmath>

namespace runner::testmode {
namespace {

QString num(int n) {
    return QString::number(n);
}

// The lines of a search.txt section after its marker line, without trailing blank lines.
QStringList clickLines(const QString& section) {
    // "\r\n" must stand first in the pattern; otherwise a Windows line end would match as two
    // breaks and put an empty line between two questions.
    QStringList lines = section.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty()) lines.removeFirst();
    // Only blank lines at the end go. One in the middle stays and still counts as a question,
    // because the number of lines becomes the number of clicks asked.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads "left,top,right,bottom", with blanks around the numbers allowed. Anything but four
// integers gives nullopt. The corners are not sorted, so a line with left greater than right
// yields a rectangle that no click can hit.
std::optional<QRect> clickRectangle(const QString& line) {
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // Built from two corner points, so right() and bottom() return exactly the numbers of the
    // line: "10,20,110,80" gives right() 110. The constructor with width and height would end one
    // pixel earlier.
    return QRect(QPoint(v[0], v[1]), QPoint(v[2], v[3]));
}

} // namespace

// An overlay 400 wide gives a cover from 10 with width 370, which leaves 20 pixels free at the
// right. Overlays under 30 pixels give size 0 instead of a negative one.
QRect coverRect(const QSize& overlay) {
    return QRect(10, 10, std::max(0, overlay.width() - 30), std::max(0, overlay.height() - 30));
}

// Host and variable table are kept as references, so both must outlive this object. The table is
// not private to it: computeGaps clears it.
TestMode::TestMode(TestModeHost& host, expression::VariableTable& variables)
    : m_host(host), m_variables(variables) {
}

void TestMode::startProtocol(const QString& programFileName, const QString& startDateTime) {
    // Kept apart from m_protocol, which grows with each evaluation, so that startShow can go back
    // to these lines.
    m_protocolStart = QStringList{QStringLiteral(" "), programFileName, startDateTime, QStringLiteral(" ")};
    m_protocol = m_protocolStart;
}

void TestMode::startShow() {
    m_counters = TestCounters();
    // The evaluations of a show left with Esc are not the next viewer's: the
    // protocol keeps only the program's own first lines.
    if (!m_protocolStart.isEmpty()) m_protocol = m_protocolStart;
    m_random.reseed();
    m_clickLines.clear();
    m_picked.reset();
    m_mediaSwitch = false;
    m_markers = PageMarkers();
    m_gaps.clear();
    m_questions.clear();
    m_gapCount = 0;
    // With nothing counted, a later uncountPageGaps cannot subtract gaps of the previous show from
    // the fresh total.
    m_countedGaps = 0;
    clearFields();
}

void TestMode::clearFields() {
    m_fields.fill(GapField());
}

// Works on a copy of the host's flags, so both ways out must call setPageFlags or the changes are
// lost. The overlay's text itself changes on computing pages.
GapPage TestMode::prepareGapTest(QTextDocument& overlay) {
    TestPageFlags flags = m_host.pageFlags();
    const TestShowFacts facts = m_host.facts();
    m_markers = readMarkers(overlay.toPlainText());
    m_gaps.clear();
    m_questions.clear();
    m_gapCount = 0;
    m_countedGaps = 0;
    m_picked.reset();
    // The marker can only switch free navigation on; without it the flag keeps the value the host
    // gave.
    if (m_markers.freeNavigation) flags.freeNavigation = true;
    // The first match wins. A "~" page with brackets is therefore NoTest, and a "§" page without
    // brackets is NoGaps, not Plotter.
    GapPage kind = GapPage::Gaps;
    if (m_markers.noTest)
        kind = GapPage::NoTest;
    else if (m_markers.quadrixPanel)
        kind = GapPage::QuadrixPanel;
    else if (!m_markers.hasBrackets)
        kind = GapPage::NoGaps;
    else if (m_markers.plotter)
        kind = GapPage::Plotter;
    // Pages without a gap test leave here before the answer list and the variables are touched and
    // before anything is added to the totals.
    if (kind != GapPage::Gaps) {
        clearFields();
        if (kind == GapPage::NoTest || kind == GapPage::QuadrixPanel) m_host.setTestPanelVisible(false);
        if (kind == GapPage::NoGaps) m_host.setOverlayScrollBars(true);
        m_host.setPageFlags(flags);
        return kind;
    }

    flags.gapTestActive = true;
    flags.gapTextOnPage = true;
    flags.settingsLocked = true;
    m_host.setOverlayScrollBars(false);
    // Hides the overlay while its text and fields change. It is taken away again below on the
    // error path too.
    m_host.setCoverVisible(true);
    m_host.setTestPanelVisible(true);

    // Must run before locateGaps: it replaces text in the document and creates the brackets of the
    // questions, so positions found earlier would no longer fit.
    computeGaps(overlay, flags, facts);
    clearFields();
    const GapLocation location = locateGaps(overlay);
    if (!location.error.isEmpty()) {
        // A page whose gaps cannot be shown asks nothing, so it counts nothing.
        m_host.dialogs().message(location.error);
        m_questions.clear();
        kind = GapPage::GapError;
    } else {
        m_gaps = location.gaps;
        // The index stays inside m_fields because locateGaps returns an error and no gaps when
        // there are more than kMaxGaps.
        for (int k = 0; k < int(m_gaps.size()); ++k)
            m_fields[k] = fieldForGap(m_gaps[k], m_markers.upperCase);
        // On a computing page the questions count, not the bracket pairs found. Both evaluation
        // and totals rely on this number.
        m_gapCount = flags.computingGaps ? int(m_questions.size()) : int(m_gaps.size());
        m_counters.gapTestHappened = true;
        // A page that was already evaluated adds nothing when it is shown again, so its gaps enter
        // the total only once.
        m_countedGaps = flags.evaluated ? 0 : m_gapCount;
        m_countedPage = facts.pageIndex;
        m_counters.gapAnswersTotal += m_countedGaps;
    }
    m_host.setCoverVisible(false);
    m_host.setPageFlags(flags);
    return kind;
}

// Changes the caller's flags only; the caller stores them. It also empties the answer list, which
// evaluateGaps needs so that answer i belongs to gap i.
void TestMode::computeGaps(QTextDocument& overlay, TestPageFlags& flags, const TestShowFacts& facts) {
    flags.computingGaps = m_markers.computing;
    flags.calculatorAllowed = m_markers.calculatorAllowed;
    m_answers.clear();
    m_answersReadOnly = false;
    // Done before the return for plain pages, so these also drop the variables of the page before.
    // A Quadrix script page keeps the values already in the table.
    if (!facts.quadrixScriptPage) m_variables.clear();
    if (!m_markers.computing) return; // plain gaps keep their text; the gap texts are the answers
    ComputingContext context;
    context.variables = &m_variables;
    context.random = &m_random;
    context.decimals = m_markers.decimals;
    context.quadrixScriptPage = facts.quadrixScriptPage;
    context.quadrixResultPage = facts.quadrixResultPage;
    context.message = [this](const QString& text) { m_host.dialogs().message(text); };
    m_questions = prepareComputingGaps(overlay, context);
}

// Only the fields, the picked word and the active flag go. The counters, the answer list and the
// evaluated flag stay, so a finished page cannot be answered again.
void TestMode::endGapTest() {
    clearFields();
    m_picked.reset();
    TestPageFlags flags = m_host.pageFlags();
    flags.gapTestActive = false;
    m_host.setPageFlags(flags);
}

// Must be called before the next prepareGapTest, which resets m_countedGaps. With a total of 12
// and 5 gaps on the page, it goes down to 7 and the new preparation brings it back to 12.
void TestMode::uncountPageGaps() {
    // Only the gaps of this very page: a page without text prepares nothing.
    if (!m_host.pageFlags().evaluated && m_host.facts().pageIndex == m_countedPage)
        m_counters.gapAnswersTotal -= m_countedGaps;
    // A second call then subtracts nothing.
    m_countedGaps = 0;
}

// Evaluates a page once: collects the answers, compares them, marks the fields, stores the flag,
// then reports. The answer list ends up holding the viewer's answers, the count and the expected
// answers.
void TestMode::evaluateGaps() {
    TestPageFlags flags = m_host.pageFlags();
    const TestShowFacts facts = m_host.facts();
    platform::Dialogs& dialogs = m_host.dialogs();
    if (m_markers.noTest) {
        m_host.setTestPanelVisible(false);
        return;
    }
    if (flags.evaluated) {
        dialogs.message(QStringLiteral("Eine neue Bewertung ist NICHT möglich !"));
        return;
    }
    // An empty field becomes "?" instead of being left out; otherwise the later answers would move
    // up and be compared with the wrong gaps.
    for (int i = 0; i < m_gapCount && i < kMaxGaps; ++i) {
        const QString text = m_fields[i].text.trimmed();
        m_answers << (text.isEmpty() ? QStringLiteral("?") : text);
    }
    m_answersReadOnly = true;
    m_answers.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });

    int correct = 0;
    QStringList expectedLines;
    // Remembers the verdict for each gap, because the colouring below runs in a second pass after
    // the flags are stored.
    std::vector<bool> right(m_gapCount, false);
    for (int i = 0; i < m_gapCount; ++i) {
        const QString answer = i < m_answers.size() ? m_answers[i].trimmed() : QStringLiteral("?");
        QString expected;
        if (flags.computingGaps) {
            expected = i < int(m_questions.size())
                           ? expectedAnswer(m_questions[i], m_variables, m_markers.decimals)
                           : QString();
            // calculatorAllowed doubles as the choice of comparison: "+" pages compare by value,
            // "*" pages by text.
            right[i] = computingAnswerRight(answer, expected, flags.calculatorAllowed, m_variables,
                                            m_markers.decimals);
        } else {
            expected = i < int(m_gaps.size()) ? m_gaps[i].text : QString();
            right[i] = plainAnswerRight(answer, expected, m_markers.upperCase);
        }
        // A wrong field shows the expected answer on grey from here on. What the viewer typed
        // remains only in m_answers, which was filled before.
        if (i < kMaxGaps && m_fields[i].visible && !right[i]) {
            m_fields[i].text = expected;
            m_fields[i].background = QColor(220, 220, 220);
        }
        if (right[i]) {
            ++correct;
            ++m_counters.gapAnswersCorrect;
            // Added only after the comparison, since the star is a mark for the list and not part
            // of the answer.
            expected += QStringLiteral(" *");
        }
        expectedLines << QStringLiteral("> ") + expected;
    }
    const QString rule = QStringLiteral("-------------------");
    m_answers << rule << QStringLiteral("=> ") + num(correct) + QStringLiteral(" von ") + num(m_gapCount)
              << rule;
    m_answers << expectedLines;

    // Stored before the marks and the message, so the host already sees the page as evaluated when
    // they appear.
    flags.evaluated = true;
    m_host.setPageFlags(flags);
    for (int i = 0; i < kMaxGaps; ++i) {
        if (!m_fields[i].visible) continue;
        // There can be more visible fields than questions on a computing page. Testing i against
        // m_gapCount first keeps right[i] in range, and those extra fields get the neutral colour.
        if (i >= m_gapCount || right[i]) m_fields[i].background = infoColour();
        m_fields[i].upperCaseInput = false;
    }
    // The viewer reads the count with the marked fields behind it.
    m_host.showFieldMarks();
    const QString message =
        QStringLiteral("Richtige Antworten: ") + num(correct) + QStringLiteral(" von ") + num(m_gapCount);
    dialogs.message(message);
    // Gives a line such as "3. Aufgabe, Richtige Antworten: 4 von 5".
    m_protocol << num(facts.pageIndex) + QStringLiteral(". Aufgabe, ") + message;
}

// Clears only the page's counters; the show's totals go on. A page without a section gets an empty
// list, not the lines of the page before.
void TestMode::loadClickSection(int pageNumber) {
    m_counters.pageClicks = 0;
    m_counters.pageHits = 0;
    m_counters.pageClickQuestions = 0;
    const std::optional<QString> section = m_host.searchSection(pageNumber);
    m_clickLines = section ? clickLines(*section) : QStringList();
}

// Click number n is compared with line n of the section only, so the targets must be hit in order.
// Other pages just report the position of a left click.
void TestMode::graphicClick(int x, int y, Qt::MouseButton button) {
    const TestShowFacts facts = m_host.facts();
    TestPageFlags flags = m_host.pageFlags();
    platform::Dialogs& dialogs = m_host.dialogs();
    if (facts.chessMode || facts.slideshowOn || facts.pageIndex == 0) return;
    const bool left = button == Qt::LeftButton;
    const auto position = [](int px, int py) {
        return QStringLiteral("X = ") + num(px) + QStringLiteral(" / Y = ") + num(py);
    };
    // These pages show the unscaled position and return before any click is counted.
    if (facts.titlePage || facts.pageFileName == QLatin1String("backgraph.jpg")) {
        if (left && flags.graphicClickPage) dialogs.message(position(x, y));
        return;
    }
    if (flags.clicksUsedUp) {
        dialogs.message(QStringLiteral("Eine Wiederholung ist NICHT möglich !"));
        return;
    }
    // A scale of zero or less counts as 1, which keeps the divisions below defined.
    const double s = facts.scaleFactor > 0 ? facts.scaleFactor : 1.0;
    // Converts window pixels to picture pixels, with a shift of 12 window pixels for reduced
    // pictures. At scale 0.5 the offset is 24, so x = 100 becomes 200 + 24 = 224; at scale 2 it is
    // 0 and x becomes 50.
    const int offset = int(std::lround((s < 1 ? 12.0 : 0.0) / s));
    const int px = int(std::lround(x / s)) + offset;
    const int py = int(std::lround(y / s)) + offset;
    if (!flags.graphicClickPage) {
        if (left) dialogs.message(position(px, py));
        return;
    }
    TestCounters& c = m_counters;
    // Any mouse button uses up a click here; the left button matters only for the position
    // messages.
    ++c.pageClicks;
    // The page's questions enter the show's total with its first click, so a page that is never
    // clicked does not lower the result.
    if (c.pageClicks == 1) {
        c.pageClickQuestions = int(m_clickLines.size());
        c.clicksTotal += c.pageClickQuestions;
    }
    // A line that is no rectangle gives no target: the click is used up without a verdict, yet the
    // line still counts as a question.
    const std::optional<QRect> target =
        c.pageClicks <= m_clickLines.size() ? clickRectangle(m_clickLines[c.pageClicks - 1]) : std::nullopt;
    if (target) {
        const QRect& r = *target;
        // The border itself is no hit: with left 10 and right 110, px must lie from 11 to 109.
        const bool hit = r.left() < px && px < r.right() && r.top() < py && py < r.bottom();
        if (hit) {
            ++c.pageHits;
            ++c.clickHitsTotal;
        }
        const QString now = num(c.pageHits) + QStringLiteral(" Treffer von ") + num(c.pageClickQuestions);
        dialogs.message((hit ? QStringLiteral("RICHTIG - ") : QStringLiteral("FALSCH - ")) + now +
                        QStringLiteral(" erreicht !"));
    }
    // With three lines the third click closes the page. With none, the first click does so at once
    // and reports 0 of 0.
    if (c.pageClicks >= c.pageClickQuestions) {
        dialogs.message(QStringLiteral("Alle Klicks dieser Bildseite sind verbraucht.\r") + num(c.pageHits) +
                        QStringLiteral(" Treffer von ") + num(c.pageClickQuestions) +
                        QStringLiteral(" erreicht !"));
        // Both flags change together: clicksUsedUp makes later clicks end in the refusal above,
        // before they can be counted.
        flags.graphicClickPage = false;
        flags.clicksUsedUp = true;
        m_host.setPageFlags(flags);
    }
}

// Looks at the whole paragraph around the click, so a link works from anywhere in its line.
// Plotter and contents links come first and end the handling; media links are tried last.
void TestMode::textClick(const QTextDocument& overlay, int position) {
    const TestShowFacts facts = m_host.facts();
    // Flips with each text click, not only on media links. The first click of a show starts media
    // and the second stops them, but a click on plain text in between turns this round.
    m_mediaSwitch = !m_mediaSwitch;
    // Kept until a field is clicked; a click outside a word list drops the earlier pick.
    m_picked = wordInList(overlay, position);
    const QString line = overlay.findBlock(position).text();

    if (facts.plotterPage && QRegularExpression(QStringLiteral("<.*>")).match(line).hasMatch()) {
        m_host.openPlotter();
        return;
    }
    if (facts.askShow) {
        // Only digits with optional blanks count: "< 12 >" jumps to page 12, while "<a>" falls
        // through to the media links.
        const QRegularExpressionMatch contents =
            QRegularExpression(QStringLiteral("<\\s*(\\d+)\\s*>")).match(line);
        if (contents.hasMatch()) {
            m_host.jumpToContentsPage(contents.captured(1).toInt());
            return;
        }
    }
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("\\{([^{}]+)\\}")).match(line);
    if (!link.hasMatch()) return;
    if (facts.externalPlayer || facts.slideshowOn) return;
    // "{ Bild1 }" looks for bild1.mp3 and bild1.jpg. If both exist, sound and picture are switched
    // together.
    const QString name = link.captured(1).trimmed().toLower();
    const QString sound = m_host.showFilePath(name + QStringLiteral(".mp3"));
    if (!sound.isEmpty()) {
        if (m_mediaSwitch)
            m_host.playPageSound(sound);
        else
            m_host.stopPageSound();
    }
    const QString picture = m_host.showFilePath(name + QStringLiteral(".jpg"));
    if (!picture.isEmpty()) {
        if (m_mediaSwitch)
            m_host.showMediaPicture(picture);
        else
            m_host.hideMediaPicture();
    }
}

// Puts the word picked in the overlay into the field. The pick is used up even if the field is
// hidden or out of range.
void TestMode::fieldClick(int field) {
    if (field >= 0 && field < kMaxGaps && m_picked && m_fields[field].visible)
        m_fields[field].text = m_picked->word;
    m_picked.reset();
}

void TestMode::fieldDoubleClick(int field) {
    if (field < 0 || field >= kMaxGaps) return;
    if (!m_host.pageFlags().calculatorAllowed) {
        m_host.dialogs().message(QStringLiteral(" Taschenrechner gesperrt ! "));
        return;
    }
    // When the calculator gives no result, the field keeps its text.
    if (const std::optional<QString> result = m_host.openCalculator()) m_fields[field].text = *result;
}

// The text is stored as given; evaluateGaps trims it later. An index out of range is ignored.
void TestMode::setFieldText(int field, const QString& text) {
    if (field >= 0 && field < kMaxGaps) m_fields[field].text = text;
}

// From field 19 the search goes on at 0, and the last step comes back to the start field, so a
// lone visible field returns itself. With no visible field the argument comes back. -1 finds the
// first visible one; smaller values would give a negative index.
int TestMode::nextField(int field) const {
    for (int step = 1; step <= kMaxGaps; ++step) {
        const int k = (field + step) % kMaxGaps;
        if (m_fields[k].visible) return k;
    }
    return field;
}

std::optional<double> TestMode::percent(bool clicks) const {
    const int total = clicks ? m_counters.clicksTotal : m_counters.gapAnswersTotal;
    const int correct = clicks ? m_counters.clickHitsTotal : m_counters.gapAnswersCorrect;
    if (!clicks && !m_counters.gapTestHappened) return std::nullopt;
    if (total <= 0) return std::nullopt; // nothing was asked: no percent, not a division by zero
    // The 100.0 makes this a floating point division: 3 of 8 gives 37.5, where integers would lose
    // the fraction.
    return correct * 100.0 / total;
}

QString TestMode::countLine(bool clicks) const {
    if (clicks)
        return QStringLiteral("Richtige Grafik-Klicks: ") + num(m_counters.clickHitsTotal) +
               QStringLiteral(" von ") + num(m_counters.clicksTotal);
    if (m_counters.gapTestHappened)
        return QStringLiteral("Richtige Lücken-Antworten: ") + num(m_counters.gapAnswersCorrect) +
               QStringLiteral(" von ") + num(m_counters.gapAnswersTotal);
    return QStringLiteral(" ");
}

// Without a percentage a single blank stands in, so the messages and the protocol keep their
// number of lines.
QString TestMode::percentLine(bool clicks) const {
    const std::optional<double> p = percent(clicks);
    if (!p) return QStringLiteral(" ");
    return QStringLiteral("Ergebnis: ") + QString::number(*p, 'f', 2) + QStringLiteral(" %");
}

// The kind of show alone picks the counts, so gap answers given in a click quiz do not appear
// here.
QString TestMode::resultMessage() const {
    const bool clicks = m_host.facts().clickQuizShow;
    return QStringLiteral("ENDE der SHOW\r") + countLine(clicks) + QLatin1Char('\r') + percentLine(clicks);
}

void TestMode::showResult() {
    m_host.dialogs().message(resultMessage());
}

// Extends m_protocol itself, so a second call in the same show would append the closing lines
// again.
void TestMode::writeExamProtocol(const QDateTime& now) {
    const TestShowFacts facts = m_host.facts();
    platform::Dialogs& dialogs = m_host.dialogs();
    const QString fallback = QStringLiteral("xxx, yyy");
    QString name;
    // Repeats only when a blank name is confirmed. Leaving the box gives the fallback, which is
    // not empty, so the loop ends.
    do {
        // Leaving the box keeps its default, as an input box does.
        name =
            dialogs
                .input(QStringLiteral("Test"), QStringLiteral(" Familienname, Vorname eingeben "), fallback)
                .value_or(fallback)
                .trimmed();
    } while (name.isEmpty());

    const QString blank = QStringLiteral(" ");
    m_protocol << blank;
    // A show that is both an ask show and a click quiz, or neither, gets no count lines at all.
    if (facts.askShow && !facts.clickQuizShow) m_protocol << countLine(false) << percentLine(false);
    if (facts.clickQuizShow && !facts.askShow) m_protocol << countLine(true) << percentLine(true);
    m_protocol << blank << facts.programFileName << facts.startDateTime << blank
               << QStringLiteral("Name: ") + name << blank;

    // The PDF and the printer get the same lines.
    const QStringList printed = printedProtocolLines(m_protocol);
    // The files first: a printer that fails or hangs must not cost the result.
    keepResults(printed, name, now);

    platform::PrintJob job;
    job.title = QStringLiteral("Testprotokoll");
    job.lines = printed;
    job.fontPointSize = 10;
    job.fontFamily = QStringLiteral("Courier New");
    if (dialogs.print(job) == platform::PrintResult::NoPrinter)
        dialogs.message(QStringLiteral(" KEIN Druckerzugriff ! "), QStringLiteral("Problem"),
                        platform::MessageIcon::Error);
}

// The PDF and the table row are kept independently: if the PDF fails, the message appears and the
// row is still added. Only a missing data folder stops both.
void TestMode::keepResults(const QStringList& printed, const QString& name, const QDateTime& now) {
    const TestShowFacts facts = m_host.facts();
    platform::Dialogs& dialogs = m_host.dialogs();
    // Cleared first, so that after a failure lastProtocolPdf does not return the file of an
    // earlier run.
    m_lastPdf.clear();
    if (facts.dataFolder.isEmpty()) {
        dialogs.message(QStringLiteral("Das Prüfungsprotokoll konnte nicht gespeichert werden: "
                                       "es gibt keinen Datenordner."),
                        QStringLiteral("Problem"), platform::MessageIcon::Error);
        return;
    }
    const QString folder = QDir(facts.dataFolder).filePath(QStringLiteral("protokolle"));
    const QString pdf = freePath(folder, protocolFileName(now, name));
    // The PDF is tried only once the folder is ready; either failure leads to the same message.
    if (platform::ensurePrivateFolder(folder) && writeProtocolPdf(printed, pdf)) {
        m_lastPdf = pdf;
    } else {
        dialogs.message(QStringLiteral("Das Prüfungsprotokoll konnte nicht gespeichert werden:\r") + pdf,
                        QStringLiteral("Problem"), platform::MessageIcon::Error);
    }

    ResultRow row;
    row.when = now;
    row.name = name;
    row.show = facts.showName;
    row.gapsCorrect = m_counters.gapAnswersCorrect;
    row.gapsTotal = m_counters.gapAnswersTotal;
    row.clicksCorrect = m_counters.clickHitsTotal;
    row.clicksTotal = m_counters.clicksTotal;
    // Stays without a value when nothing was asked, which differs from 0 percent.
    row.percent = percent(facts.clickQuizShow);
    const QString table = QDir(facts.dataFolder).filePath(QStringLiteral("ergebnisse.csv"));
    if (!appendResultRow(table, row))
        dialogs.message(
            QStringLiteral("Das Ergebnis konnte nicht in die Ergebnisliste eingetragen werden:\r") + table,
            QStringLiteral("Problem"), platform::MessageIcon::Error);
}

// A new flag must be added here and in storePageFlags: left out here it would read as false, left
// out there its changes would be lost.
TestPageFlags pageFlagsOf(const ShowState& state) {
    const PageRecord& p = state.page;
    TestPageFlags f;
    f.gapTextOnPage = p.gapTextOnPage;
    f.gapTestActive = p.gapTestActive;
    f.evaluated = p.evaluated;
    f.computingGaps = p.computingGaps;
    f.calculatorAllowed = p.calculatorAllowed;
    f.clicksUsedUp = p.clicksUsedUp;
    f.graphicClickPage = p.graphicClickPage;
    f.freeNavigation = p.freeNavigation;
    // This one belongs to the show and not to the page record, unlike the others.
    f.settingsLocked = state.show.settingsLocked;
    return f;
}

// Overwrites all the flags, so callers should start from the result of pageFlagsOf; a fresh
// TestPageFlags would set the rest to false.
void storePageFlags(ShowState& state, const TestPageFlags& f) {
    PageRecord& p = state.page;
    p.gapTextOnPage = f.gapTextOnPage;
    p.gapTestActive = f.gapTestActive;
    p.evaluated = f.evaluated;
    p.computingGaps = f.computingGaps;
    p.calculatorAllowed = f.calculatorAllowed;
    p.clicksUsedUp = f.clicksUsedUp;
    p.graphicClickPage = f.graphicClickPage;
    p.freeNavigation = f.freeNavigation;
    state.show.settingsLocked = f.settingsLocked;
}

} // namespace runner::testmode
