/*
 * Runs a script from the caret line by walking a line index over the text: control statements act
 * first, then the line goes to EvaluateLine. RunScript builds a Run and calls start, loop and
 * endedWithError in that order; the Run keeps the index, the jump mark and the end mark between
 * them. Statements steer the loop through that index and through flags in QuadrixState such as
 * abortRequested and inputMissing, which loop reads after the scan. Formula texts, variables and
 * points live in the session, so they outlast the Run.
 */
#include "quadrix/scriptrunner.h"

#include "expression/evaluate.h"
#include "numbers/numbertext.h"
#include "quadrix/lineevaluator.h"
#include "quadrix/textcase.h"
#include "system/textfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quadrix {
namespace {

using platform::PolledKey;

// Limits only the marks that F2 can go back to; "pag(0)" lines beyond it are still evaluated like
// other lines.
constexpr int kMaxPageMarks = 100;

// Empty parts stay in the list: "a,,b" gives three elements and an empty text gives one empty
// element. The result therefore has at least one element, which zufun0 and randomElement need for
// their index.
QStringList listElements(const QString& list) {
    QStringList items = list.split(u',');
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

// A whole number with an optional sign: a relative jump or a wait time.
bool readWholeNumber(const QString& text, long long* value) {
    if (text.isEmpty()) return false;
    // Only the digits 0 to 9 may follow the sign: "+3" and "-12" pass, while "-", "2.5" and " 3"
    // fail and leave *value untouched.
    qsizetype i = text[0] == u'+' || text[0] == u'-' ? 1 : 0;
    if (i == text.size()) return false;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9') return false;
    bool ok = false;
    *value = text.toLongLong(&ok);
    // Only a sign and digits are left here, so a failure means the number is too large. Callers
    // that add a line index to the extreme values returned must limit them first.
    if (!ok)
        *value =
            text[0] == u'-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return true; // too many digits: a jump far outside the text
}

// One run of the script: the loop and its statements.
class Run {
public:
    Run(Session& session, const std::function<bool(const LineReport&)>& observer)
        : s(session), st(session.state), text(session.text()), observer(observer) {}
    void start(bool pageScript);
    void loop();
    bool endedWithError() const { return errorAtEnd; }

private:
    Session& s;
    QuadrixState& st;
    ScriptText& text;
    const std::function<bool(const LineReport&)>& observer;
    bool errorAtEnd = false;
    int i = 0;
    // Labels are searched from this line down, and exit puts the caret back on it.
    int startLine = 0;
    // Set by jumpTo and cleared before each scan; tells the loop that i is already the target
    // line.
    bool jumped = false;
    bool ended = false;

    // Must run only once in a run: a second call would copy the already cleared error flag into
    // errorAtEnd. That is why callers return at once and the loop tests ended.
    void finish() {
        errorAtEnd = st.scriptErrorFlag;
        st.scriptRunning = false;
        st.scriptErrorFlag = false;
        ended = true;
    }
    bool escPolled() { return s.keys.downOrPressed(PolledKey::Esc); }
    void statements(const QString& t, const QString& k, const QString& arg, bool* isWait);
    void jumpTo(long long target);
    // An empty target names no label: "_" alone would match any line with an underscore.
    int labelLine(const QString& label) const {
        // Takes the first line that contains the text, so a jump to "a" also stops at "_ab", and a
        // label above the run's first line is not found.
        return label.trimmed().isEmpty() ? -1 : text.findLine(QStringLiteral("_") + label, startLine);
    }
    void gotoJump(const QString& target);
    void conditionalJump(const QString& arg, bool (*holds)(double, double));
    void pauseStatement(const QString& arg);
    void pageBack();
    void selectStatement(const QString& arg);
    void invarStatement(const QString& arg);
    void pointInput(const QString& arg, int dimensions);
    void formulaInput(const QString& arg, QString& funtex, QString& lastEntry);
    void abortAndClear();
    void waitStatement(const QString& t, const QString& arg);
    void printOnF5() {
        if (s.keys.downOrPressed(PolledKey::F5)) PrintGraphic(s);
    }
    void zufun0();
    void randomElement(QString& funtex);
    QString formulaArgument(const QString& arg) const;
};

void Run::start(bool pageScript) {
    st.pageMarks.clear();
    // The whole text is searched, also above the caret line, and the marks come out in ascending
    // order, which pageBack relies on.
    for (int line = 0; line < text.lineCount() && int(st.pageMarks.size()) < kMaxPageMarks; ++line)
        if (asciiLower(text.line(line)).contains(QStringLiteral("pag(0)"))) st.pageMarks.push_back(line);
    st.abortRequested = false;
    st.inputMissing = false;
    st.scriptErrorFlag = false;
    st.decimalPlaces = 2;
    st.scriptRunning = true;
    st.graphicPrintCounter = 0;
    WorkArea& area = s.workArea;
    if (area.resetDrawingDefaults) area.resetDrawingDefaults();
    text.setCaret(text.caretLine(), 0);
    startLine = text.caretLine();
    i = startLine;
    if (area.setTextBold) area.setTextBold(area.screenHeight < 1024 && area.boldAllowed);
    if (!pageScript) ClearValues(s);
    // Key presses from before the run must not end it.
    for (PolledKey key : {PolledKey::Esc, PolledKey::F2, PolledKey::F5})
        s.keys.pressedSincePoll(key);
}

void Run::loop() {
    while (!ended && st.scriptRunning && text.isValidLine(i)) {
        if (escPolled()) {
            finish();
            break;
        }
        const QString t = text.line(i).trimmed();
        if (asciiLower(t) == QStringLiteral("end.")) {
            text.setCaret(i, 0);
            finish();
            break;
        }
        // Eight characters hold the longest keywords: compress, seterror and delerror. With a
        // shorter keyword they also take in part of the argument: "ifle(a,b,3)" gives "ifle(a,b".
        const QString k = asciiLower(t.left(8));
        const qsizetype open = t.indexOf(u'(');
        // Everything after the first bracket except the last character, which is taken as the
        // closing bracket: "goto(-3)" gives "-3", and a bare "pause(" gives an empty text.
        const QString arg = open < 0 ? QString() : t.mid(open + 1).chopped(t.size() > open + 1 ? 1 : 0);
        bool isWait = false;
        jumped = false;
        // Read before the scan, so that a seterror on this line is reported as set by this line.
        const bool flagBefore = st.scriptErrorFlag;
        statements(t, k, arg, &isWait);
        // finish has already run here, so the line must not be evaluated and finish must not be
        // called again.
        if (ended) break;
        if (st.abortRequested) {
            finish();
            break;
        }
        if (st.inputMissing) {
            s.scriptDialogs.pause(QStringLiteral("Abbruch: Fehler 1"));
            finish();
            break;
        }
        // A wait line is neither evaluated nor reported to the observer.
        if (isWait) {
            st.scriptRunning = true;
        } else {
            // After a jump the target line is evaluated with its own text: the
            // jump line's text would overwrite an assignment there.
            const QString evaluated = jumped ? text.line(i).trimmed() : t;
            const LineResult result = EvaluateLine(s, i, evaluated);
            if (observer && !observer({i, evaluated, result, !flagBefore && st.scriptErrorFlag})) {
                finish();
                break;
            }
        }
        ++i;
        // When the index runs off the text, the caret stays where it was.
        if (text.isValidLine(i)) text.setCaret(i, 0);
    }
    if (!ended) finish();
}

// The tests are independent and not an else chain, so one line can trigger more than one of them,
// in this order. The tests of ended follow inputs that finish the run on Esc; without them a later
// statement could still act on an ended run.
void Run::statements(const QString& t, const QString& k, const QString& arg, bool* isWait) {
    auto has = [&](const char* keyword) { return k.contains(QLatin1String(keyword)); };
    if (has("compress")) CompressResults(text, i, true);
    if (has("pause")) pauseStatement(arg);
    if (has("select")) selectStatement(arg);
    if (has("invar")) invarStatement(arg);
    if (ended) return;
    if (has("input2")) pointInput(arg, 2);
    if (ended) return;
    if (has("input3")) pointInput(arg, 3);
    if (ended) return;
    if (has("intex1")) formulaInput(arg, st.funtex1, st.lastEntry1);
    if (has("intex2")) formulaInput(arg, st.funtex2, st.lastEntry2);
    if (ended) return;
    // Placeholders are filled now, so the formula keeps the values of this moment. The lists of
    // setfun3 to setfun5 are stored as written.
    if (has("setfun1")) st.funtex1 = FillPlaceholders(s, formulaArgument(arg));
    if (has("setfun2")) st.funtex2 = FillPlaceholders(s, formulaArgument(arg));
    if (has("setfun3")) st.listText3 = arg;
    if (has("setfun4")) st.listText4 = arg;
    if (has("setfun5")) st.listText5 = arg;
    if (has("stofun1")) st.savedFormula1 = st.funtex1;
    if (has("stofun2")) st.savedFormula2 = st.funtex2;
    // With nothing saved yet, the present formula stays.
    if (has("getfun1") && !st.savedFormula1.isEmpty()) st.funtex1 = st.savedFormula1;
    if (has("getfun2") && !st.savedFormula2.isEmpty()) st.funtex2 = st.savedFormula2;
    if (has("zufun0")) zufun0();
    if (has("zufun1")) randomElement(st.funtex1);
    if (has("zufun2")) randomElement(st.funtex2);
    // The brackets keep the old formula together: x+1 becomes (x+1)^2 here and x*(x+1) with fun1x.
    if (has("fun1q")) st.funtex1 = QStringLiteral("(") + st.funtex1 + QStringLiteral(")^2");
    if (has("fun1x")) st.funtex1 = QStringLiteral("x*(") + st.funtex1 + QStringLiteral(")");
    if (has("fun1m")) st.funtex1 = QStringLiteral("x*(") + st.funtex1 + QStringLiteral(")^2");
    if (has("fun1bo")) st.funtex1 = QStringLiteral("sqrt(1+(") + st.funtex1 + QStringLiteral(")^2)");
    if (has("fun1bx")) st.funtex1 = QStringLiteral("x*sqrt(1+(") + st.funtex1 + QStringLiteral(")^2)");
    if (has("fun1by"))
        st.funtex1 = QStringLiteral("(") + st.funtex2 + QStringLiteral(")*sqrt(1+(") + st.funtex1 +
                     QStringLiteral(")^2)");
    if (has("ifle")) conditionalJump(arg, [](double a, double b) { return a <= b; });
    if (has("ifls")) conditionalJump(arg, [](double a, double b) { return a < b; });
    if (has("ifge")) conditionalJump(arg, [](double a, double b) { return a >= b; });
    if (has("ifgr")) conditionalJump(arg, [](double a, double b) { return a > b; });
    if (has("ifeq")) conditionalJump(arg, [](double a, double b) { return a == b; });
    if (has("ifne")) conditionalJump(arg, [](double a, double b) { return a != b; });
    if (has("ifrep") && st.repeatFlag) gotoJump(arg);
    if (has("setrep")) st.repeatFlag = true;
    if (has("delrep")) st.repeatFlag = false;
    if (has("iferror") && st.scriptErrorFlag) gotoJump(arg);
    if (has("seterror")) st.scriptErrorFlag = true;
    if (has("delerror")) st.scriptErrorFlag = false;
    if (has("goto")) gotoJump(arg);
    // The caret goes back to where the run began, whereas "end." leaves it on its own line.
    if (has("exit")) {
        text.setCaret(startLine, 0);
        finish();
        return;
    }
    if (has("wait")) {
        *isWait = true;
        waitStatement(t, arg);
    }
}

// The names must match exactly, in lower case and without blanks; any other text is returned as it
// is. The brackets make the minus apply to the whole formula: x+1 gives -(x+1).
QString Run::formulaArgument(const QString& arg) const {
    if (arg == QStringLiteral("funtex1")) return st.funtex1;
    if (arg == QStringLiteral("-funtex1")) return QStringLiteral("-(") + st.funtex1 + u')';
    if (arg == QStringLiteral("funtex2")) return st.funtex2;
    if (arg == QStringLiteral("-funtex2")) return QStringLiteral("-(") + st.funtex2 + u')';
    return arg;
}

void Run::jumpTo(long long target) {
    // A target outside the text ends the run at the next line test. Any
    // target before the first line goes far enough back that the step to the
    // next line does not land on line 0 again (goto(-1) on the first line).
    const long long limit = text.lineCount() + 1;
    // With 10 lines the limit is 11: a target of 50 becomes 11 and -1 becomes -11, and both are
    // still outside the text after the step to the next line.
    i = int(target < 0 ? -limit : (target > limit ? limit : target));
    jumped = true;
}

// The target is tried as an expression first, and its rounded value is an offset from the current
// line. Only a text that gives no finite value is looked up as a label, and an unknown label means
// no jump.
void Run::gotoJump(const QString& target) {
    const QByteArray bytes = platform::toCp1252(target);
    expression::EvalResult r;
    try {
        r = expression::Evaluate(std::string_view(bytes.constData(), size_t(bytes.size())), s.variables);
    } catch (const expression::RangeOverflow&) {
        // The exception stops here, so that an overflowing target does not unwind the whole run.
        r = {};
    }
    if (r.ok() && std::isfinite(r.value)) {
        const double offset = std::nearbyint(r.value);
        const double limit = text.lineCount() + 1.0;
        // Limited while still a double, because converting a double outside the range of long long
        // is undefined. One limit either way is enough to leave the text from any line.
        jumpTo(i + (long long)(offset < -limit ? -limit : (offset > limit ? limit : offset)));
        return;
    }
    const int line = labelLine(target);
    if (line >= 0) jumpTo(line);
}

// The argument is "left,right,target"; with fewer than two commas nothing happens. For
// ifle(A,5,-3) with A = 4 the sides read 4 and 5, the test holds and the run goes three lines
// back. Unlike in gotoJump, the target is a plain whole number or a label and not an expression.
void Run::conditionalJump(const QString& arg, bool (*holds)(double, double)) {
    const qsizetype first = arg.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : arg.indexOf(u',', first + 1);
    if (second < 0) return;
    double a = 0.0;
    double b = 0.0;
    // A side that is neither a variable nor a number compares as nothing: no jump.
    if (!readNumber(SubstituteVariables(arg.left(first).trimmed(), s.variables), &a)) return;
    if (!readNumber(SubstituteVariables(arg.mid(first + 1, second - first - 1).trimmed(), s.variables), &b))
        return;
    if (!holds(a, b)) return;
    const QString target = arg.mid(second + 1).trimmed();
    long long offset = 0;
    if (readWholeNumber(target, &offset)) {
        // The offset can be an extreme long long value, so it is limited before i is added; the
        // sum could overflow otherwise.
        jumpTo(i + std::clamp<long long>(offset, -(text.lineCount() + 1LL), text.lineCount() + 1LL));
        return;
    }
    const int line = labelLine(target);
    if (line >= 0) jumpTo(line);
}

void Run::pauseStatement(const QString& arg) {
    QString message = arg;
    message.replace(u'&', u'\n');
    // Filled after & has become a line break, so an & inside an inserted text stays as it is.
    message = FillPlaceholders(s, message);
    const bool escaped = s.scriptDialogs.pause(message);
    printOnF5();
    // This only asks for the end: the rest of the scan still runs, then the loop finishes before
    // the line is evaluated.
    if (escaped || escPolled()) st.abortRequested = true;
    if (s.keys.downOrPressed(PolledKey::F2) && text.contains(QStringLiteral("PAG(0)"), Qt::CaseInsensitive))
        pageBack();
}

void Run::pageBack() {
    const std::vector<int>& marks = st.pageMarks;
    if (marks.empty()) return;
    size_t page = 0;
    for (size_t p = 0; p < marks.size(); ++p)
        if (marks[p] <= i) page = p;
    st.pageBackPending = true;
    jumpTo(page > 0 ? marks[page - 1] : marks[0]);
}

// Expects "prompt:variable,count"; without the colon, or a comma after it, no box is shown.
// "Auswahl:k,4" asks with a count of 4 and stores the answer in K. A count that is unreadable or
// outside 2 to 9 is passed on as 1.
void Run::selectStatement(const QString& arg) {
    const qsizetype colon = arg.indexOf(u':');
    if (colon < 0) return;
    const QString prompt = arg.left(colon);
    const QString rest = arg.mid(colon + 1);
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0) return;
    const QString var = asciiUpper(rest.left(comma).trimmed());
    long long n = 0;
    if (!readWholeNumber(rest.mid(comma + 1).trimmed(), &n)) n = 1;
    const int count = n >= 2 && n <= 9 ? int(n) : 1;
    const int chosen = s.scriptDialogs.select(prompt, count);
    // Set again after the box, because the loop stops when the flag is clear and ErrorReport would
    // show a message instead of setting the error flag.
    st.scriptRunning = true;
    if (chosen < 0 || escPolled()) {
        st.abortRequested = true;
        return;
    }
    if (var.size() == 1 && isAsciiLetter(var[0])) s.variables.set(char(var[0].unicode()), chosen);
    if (chosen == 0 && n > 1) s.workArea.clearPictureWhite();
    printOnF5();
}

// Goes further than Esc at a pause or selection: it also wipes the picture, the variables and the
// points. Callers must return at once, since the run is finished afterwards.
void Run::abortAndClear() {
    st.abortRequested = true;
    s.workArea.clearPictureWhite();
    ClearValues(s);
    finish();
}

// Asks for the variables named after the colon in one grid; without a colon the whole argument
// serves as both prompt and names. The grid returns until there is one readable number for each
// name, so the variables are set together or not at all.
void Run::invarStatement(const QString& arg) {
    if (arg.isEmpty()) {
        s.scriptDialogs.pause(QStringLiteral("Falsche Eingabe"));
        return;
    }
    const qsizetype colon = arg.indexOf(u':');
    QString prompt = colon < 0 ? arg : arg.left(colon);
    const QStringList names = listElements(colon < 0 ? arg : arg.mid(colon + 1));
    if (prompt.startsWith(u'"')) prompt.remove(0, 1);
    QStringList defaults;
    for (const QString& name : names) {
        // The present values are offered as defaults. Only a readable number with a decimal point
        // is rewritten with decimalPlaces, so whole numbers gain no decimals.
        const QString compact = CompactNumber(SubstituteVariables(name, s.variables));
        double value = 0.0;
        defaults << (compact.contains(u'.') && readNumber(compact, &value)
                         ? NumberText(value, st.decimalPlaces)
                         : compact);
    }
    DataEntryRequest request;
    request.kind = 1;
    request.columns = int(names.size());
    request.names = names.join(u',');
    request.prompt = prompt;
    request.values = defaults.join(u',');
    request.calculatorOnDoubleClick = arg.contains(u'?');
    while (true) {
        const DataEntryResult result = s.scriptDialogs.dataEntry(request);
        st.scriptRunning = true;
        if (result.escaped || escPolled()) {
            abortAndClear();
            return;
        }
        QString answer = result.text;
        // Replaced as text before the answer is split and read: "pi/2,3" becomes "1.5708,3" and
        // gives two values.
        static const std::pair<const char*, const char*> piForms[] = {{"2*pi", "6.2832"}, {"pi/1", "3.1416"},
                                                                      {"pi/2", "1.5708"}, {"pi/3", "1.0472"},
                                                                      {"pi/4", "0.7854"}, {"pi/6", "0.5236"}};
        for (const auto& [form, value] : piForms)
            answer.replace(QLatin1String(form), QLatin1String(value), Qt::CaseInsensitive);
        const QStringList parts = answer.split(u',');
        std::vector<double> values;
        for (const QString& part : parts) {
            double v = 0.0;
            if (!readNumber(part.trimmed(), &v)) break;
            values.push_back(v);
        }
        // An unreadable cell ends the loop above early, which leaves values shorter than parts,
        // and the answer is refused.
        if (!answer.isEmpty() && values.size() == size_t(parts.size()) && parts.size() == names.size()) {
            // Only the first letter of a name counts, so "a?" sets A. An empty name takes up a
            // cell but stores nothing.
            for (qsizetype k = 0; k < names.size(); ++k)
                if (!names[k].isEmpty()) s.variables.set(char(asciiUpper(names[k])[0].unicode()), values[k]);
            printOnF5();
            return;
        }
        s.scriptDialogs.pause(QStringLiteral("Falsche Eingabe"));
    }
}

// Offers the stored coordinates of one point and stores the answer in the plane table for two
// dimensions, else in the space table. A name that does not begin with a letter only reports an
// error, and the run goes on.
void Run::pointInput(const QString& arg, int dimensions) {
    QString name = asciiUpper(arg.trimmed());
    if (name.startsWith(u'"')) name.remove(0, 1);
    if (name.isEmpty() || !isAsciiLetter(name[0])) {
        ErrorReport(s);
        return;
    }
    const QChar letter = name[0];
    const int dp = st.decimalPlaces;
    QStringList defaults;
    if (dimensions == 2) {
        const PlanePoint p = st.points.plane(letter);
        defaults << CompactNumber(NumberText(p.x, dp)) << CompactNumber(NumberText(p.y, dp));
    } else {
        const SpacePoint p = st.points.space(letter);
        defaults << CompactNumber(NumberText(p.x, dp)) << CompactNumber(NumberText(p.y, dp))
                 << CompactNumber(NumberText(p.z, dp));
    }
    DataEntryRequest request;
    request.kind = dimensions;
    request.columns = dimensions;
    request.names = name;
    request.values = defaults.join(u',');
    while (true) {
        const DataEntryResult result = s.scriptDialogs.dataEntry(request);
        st.scriptRunning = true;
        if (result.escaped || escPolled()) {
            abortAndClear();
            return;
        }
        QString answer = result.text;
        // A slash separates coordinates here: "1/2" is the point (1, 2) and not one half.
        answer.replace(u'/', u',');
        const QStringList parts = answer.split(u',');
        std::vector<double> values;
        for (const QString& part : parts) {
            double v = 0.0;
            if (!readNumber(part.trimmed(), &v)) break;
            values.push_back(v);
        }
        if (!answer.isEmpty() && parts.size() == dimensions && values.size() == size_t(dimensions)) {
            if (dimensions == 2) {
                st.points.setPlane(letter, {values[0], values[1]});
                st.spaceMode = false;
                WorkArea& area = s.workArea;
                if (area.panel3Visible && area.drawPoint) area.drawPoint(letter, values[0], values[1]);
            } else {
                st.points.setSpace(letter, {values[0], values[1], values[2]});
                st.spaceMode = true;
            }
            return;
        }
        s.scriptDialogs.pause(QStringLiteral("Falsche Eingabe"));
    }
}

// An answer that is not ok falls back to the present formula. The empty text is tested before Esc,
// so leaving the box with no formula at all ends the run through inputMissing and keeps variables
// and points.
void Run::formulaInput(const QString& arg, QString& funtex, QString& lastEntry) {
    const QString trimmed = arg.trimmed();
    const QString prompt = trimmed.isEmpty() ? QStringLiteral("Formel") : trimmed;
    const TextInputResult result = s.scriptDialogs.textInput(QStringLiteral("Text eingeben"), prompt, funtex);
    const QString entered = result.ok ? result.text : funtex;
    if (entered.trimmed().isEmpty()) {
        st.inputMissing = true;
        return;
    }
    st.scriptRunning = true;
    if (result.escaped || escPolled()) {
        abortAndClear();
        return;
    }
    // A lone "w" brings back the last text entered and lets ifrep jump. lastEntry itself is not
    // changed, so "w" works again at the next input.
    if (entered == QStringLiteral("w")) {
        funtex = lastEntry;
        st.repeatFlag = true;
    } else {
        funtex = entered;
        lastEntry = entered;
        st.repeatFlag = false;
    }
}

// Without an argument the run ends; an unreadable or negative time means no waiting. wait(25)
// sleeps in steps of about 10, 10 and 5 milliseconds and polls Esc before each one.
void Run::waitStatement(const QString& t, const QString& arg) {
    if (!t.contains(u'(') || arg.isEmpty()) {
        finish();
        return;
    }
    long long milliseconds = 0;
    if (!readWholeNumber(arg.trimmed(), &milliseconds) || milliseconds < 0) return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (escPolled()) {
            st.abortRequested = true;
            text.setCaret(i, 0);
            finish();
            return;
        }
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        // Measured after the events, whose handling takes time too. The result can then be
        // negative, and the test keeps it out of the unsigned conversion.
        const long long left = milliseconds - clock.elapsed();
        if (left > 0)
            QThread::msleep(unsigned(std::min<long long>(left, ScriptRunner::kWaitPollMilliseconds)));
    }
}

// Replaces the list in funtex1 by its element at listPosition, and the companion lists by theirs.
// With "a,b,c" at position 1 and funtex2 "1,2,3", the texts become "b" and "2" and the position 2.
// The first companion that is empty or has another length stops the rest. Since the list is gone
// afterwards, the script has to set it again before the next call; a single element left there
// would send the position back to 0.
void Run::zufun0() {
    if (st.funtex1.isEmpty()) return;
    const QStringList first = listElements(st.funtex1);
    const int n = int(first.size());
    if (st.listPosition >= n || st.listPosition < 0) st.listPosition = 0;
    const int position = st.listPosition;
    st.funtex1 = first[position];
    ++st.listPosition;
    for (QString* list : {&st.funtex2, &st.listText3, &st.listText4, &st.listText5}) {
        if (list->isEmpty()) break;
        const QStringList items = listElements(*list);
        if (items.size() != n) break;
        *list = items[position];
    }
}

// bounded(n) gives 0 to n - 1, so each element can be drawn, and the one drawn replaces the list.
void Run::randomElement(QString& funtex) {
    if (funtex.isEmpty()) return;
    const QStringList items = listElements(funtex);
    funtex = items[int(QRandomGenerator::global()->bounded(int(items.size())))];
}

} // namespace

// The Run refers to the session and to m_observer and does not copy them; it lives only for this
// call.
bool ScriptRunner::RunScript(bool pageScript) {
    Run run(m_session, m_observer);
    run.start(pageScript);
    run.loop();
    return run.endedWithError();
}

} // namespace quadrix
