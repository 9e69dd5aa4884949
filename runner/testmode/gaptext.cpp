/*
 * Reads the control characters of a page text, works out its computing gaps, finds the gaps on the
 * laid-out page and judges the answers. On a computing page prepareComputingGaps replaces the
 * brackets with numbers, fills the variable table and returns the questions. locateGaps then
 * measures the bracket pairs that remain, and fieldForGap turns each into an input field.
 * Preparing has to come before locating, because replacing text shifts the positions behind it.
 * Computed answers are compared as text, rounded by the same shownNumber that writes the numbers
 * on the page.
 */
#include "runner/testmode/gaptext.h"

#include "expression/evaluate.h"
#include "runner/pagedisplay.h"
#include "runner/showarchive.h"
#include "system/cp1252.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>
#include <cstdlib>

namespace runner::testmode {
namespace {

const QString kEvalError = QStringLiteral("Auswertungs-Fehler !");

// A value beyond double (a page's "[A, 1e999]" or a typed "1e999") is a math
// error like a division by zero, never an end of the show.
expression::EvalResult evaluate(const QString& formula, const expression::VariableTable& table) {
    // The evaluator takes Windows-1252 bytes, so the formula is converted first.
    const std::string bytes = platform::utf8ToCp1252(formula.toStdString());
    try {
        return expression::Evaluate(bytes, table);
    } catch (const expression::RangeOverflow&) {
        return {0.0, expression::EvalStatus::MathError};
    }
}

// The caret before document position `position`: left and top of its line.
struct Caret {
    QPointF topLeft;
    qreal height = 0;
    // Block and line stay -1, and the height 0, when the position has no valid block or laid-out
    // line. locateGaps compares both to see whether a gap starts and ends on the same line.
    int block = -1;
    int line = -1;
    qreal lineEnd = 0; // right end of the line's text
};

Caret caretAt(const QTextDocument& document, int position) {
    Caret caret;
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid()) return caret;
    const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid()) return caret;
    // Line coordinates count from the block, so the block's corner is added to get document
    // coordinates.
    caret.topLeft = blockRect.topLeft() + QPointF(line.cursorToX(inBlock), line.y());
    caret.height = line.height();
    caret.block = block.blockNumber();
    caret.line = line.lineNumber();
    caret.lineEnd = blockRect.left() + line.x() + line.naturalTextWidth();
    return caret;
}

QTextCharFormat formatAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) return fragment.charFormat();
    }
    // A position in no fragment, as in an empty block, takes the block's own character format.
    return block.charFormat();
}

// Replaces [from, to) by `text` in the format of the character at `from`.
void replaceRange(QTextDocument& document, int from, int to, const QString& text) {
    // Must be read before the insertion, which removes the character at `from`.
    const QTextCharFormat format = formatAt(document, from);
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(text, format);
}

// The blank counts as part of a word, so an entry such as "zwei Wege" is picked whole; wordInList
// cuts blanks at the ends afterwards. A comma ends a word.
bool isWordCharacter(QChar c) {
    static const QString extra = QStringLiteral(" +-?_ÄÖÜßäöü");
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || extra.contains(c);
}

// One pass over the document from left to right. The order matters: a formula sees the variables
// that brackets before it have stored. The context must supply the variable table, and the random
// source if a bracket has four fields; only the message callback may be empty.
class ComputingPass {
public:
    ComputingPass(QTextDocument& document, const ComputingContext& context)
        : m_document(document), m_context(context) {}

    std::vector<Question> run() {
        int from = 0;
        int lastRandomDecimals = 0;
        for (;;) {
            // Read again in each round, since the last replacement changed the text and the
            // positions behind it.
            const QString text = m_document.toPlainText();
            const int open = text.indexOf(QLatin1Char('['), from);
            if (open < 0) break;
            const int close = text.indexOf(QLatin1Char(']'), open + 1);
            if (close < 0) break;
            const QStringList fields = parameterFields(text.mid(open + 1, close - open - 1));
            QString replacement;
            if (fields.size() == 4) {
                // An unreadable number of decimals counts as 0, others are held to 0 to 9. The
                // result also sets the decimals for the one-field brackets that follow.
                const int decimals = std::clamp(fieldInteger(fields[3]).value_or(0), 0, 9);
                lastRandomDecimals = decimals;
                replacement = randomNumber(fields, decimals);
            } else if (fields.size() == 2) {
                // A formula that fails still becomes a question, shown with the value 0. The value
                // is stored only on a quadrixScriptPage.
                const std::optional<double> value = formulaValue(fields[1]);
                if (value && m_context.quadrixScriptPage) store(fields[0], *value, m_context.decimals);
                // Only the questions stay gaps, as "[value ]"; the search goes on behind it.
                replacement = QLatin1Char('[') + shownNumber(value.value_or(0), m_context.decimals) +
                              QStringLiteral(" ]");
                // The question keeps the formula, not its value: expectedAnswer evaluates it again
                // with the variables it is given then.
                m_questions.push_back({fields[0], fields[1]});
            } else if (fields.size() == 1) {
                const int decimals = m_context.quadrixResultPage ? m_context.decimals : lastRandomDecimals;
                const std::optional<double> value = formulaValue(fields[0]);
                // The result goes to the variable named by the first character of the formula.
                // With A = 2, "[A*3]" shows 6 and leaves A at 6.
                if (value) store(fields[0].left(1), *value, decimals);
                replacement = shownNumber(value.value_or(0), decimals);
            } else {
                // No form of computing gap: the text stays, without its brackets.
                message(kEvalError);
                replacement = text.mid(open + 1, close - open - 1);
            }
            replaceRange(m_document, open, close + 1, replacement);
            // Continues behind the inserted text; otherwise a question's own "[7.00 ]" would be
            // found again and taken for a one-field formula.
            from = open + int(replacement.size());
        }
        // A "{name}" sound or picture link of the page text stays a link.
        return m_questions;
    }

private:
    void message(const QString& text) const {
        if (m_context.message) m_context.message(text);
    }

    QString randomNumber(const QStringList& fields, int decimals) {
        const std::optional<int> low = fieldInteger(fields[1]);
        const std::optional<int> high = fieldInteger(fields[2]);
        if (!low || !high) {
            message(kEvalError);
            return shownNumber(0, decimals);
        }
        // The decimals are appended as digits to the whole number: 3 with the digits 4 and 7 gives
        // "3.47". As integer() leaves out the upper bound, bounds of 1 and 6 give a whole part
        // from 1 to 5.
        QString number = QString::number(m_context.random->integer(*low, *high));
        if (decimals > 0) {
            number += QLatin1Char('.');
            for (int i = 0; i < decimals; ++i)
                number += QString::number(m_context.random->digit());
        }
        const double value = QLocale::c().toDouble(number);
        store(fields[0], value, decimals);
        return shownNumber(value, decimals);
    }

    // A formula that fails shows 0 and leaves the variables as they are.
    std::optional<double> formulaValue(const QString& formula) const {
        const expression::EvalResult r = evaluate(formula, *m_context.variables);
        if (!r.ok()) {
            message(kEvalError);
            return std::nullopt;
        }
        return r.value;
    }

    // A variable holds the value the viewer sees: its shown text evaluated again.
    void store(const QString& name, double value, int decimals) const {
        // With two decimals 2/3 is stored as 0.67, so later formulas agree with someone who
        // calculates from the page.
        const expression::EvalResult r = evaluate(shownNumber(value, decimals), *m_context.variables);
        if (!r.ok()) {
            message(kEvalError);
            return;
        }
        // Only the first letter of the name counts, in upper case; a blank name stores nothing.
        const QString letter = name.trimmed().toUpper();
        if (letter.isEmpty()) return;
        m_context.variables->set(char(letter[0].toLatin1()), r.value);
    }

    QTextDocument& m_document;
    const ComputingContext& m_context;
    std::vector<Question> m_questions;
};

} // namespace

// Where a marker may stand differs: "~", "@" and "§" count anywhere, "$" only in the first line,
// and ".", "*" and "+" only as the very first character. A text that starts with "+2" is a
// computing page with the calculator allowed and two decimals.
PageMarkers readMarkers(const QString& text) {
    PageMarkers m;
    m.noTest = text.contains(QLatin1Char('~'));
    m.freeNavigation = text.contains(QLatin1Char('@'));
    m.quadrixPanel = text.section(QLatin1Char('\n'), 0, 0).contains(QLatin1Char('$'));
    m.plotter = text.contains(QStringLiteral("§"));
    const QChar first = text.isEmpty() ? QChar() : text[0];
    m.upperCase = first == QLatin1Char('.');
    m.computing = first == QLatin1Char('*') || first == QLatin1Char('+');
    m.calculatorAllowed = first == QLatin1Char('+');
    // One digit is read, so "*12" gives 1 decimal; without a digit the default stays.
    if (m.computing && text.size() > 1 && text[1] >= QLatin1Char('0') && text[1] <= QLatin1Char('9'))
        m.decimals = text[1].digitValue();
    // Says only that both signs occur; whether they form pairs is checked by locateGaps.
    m.hasBrackets = text.contains(QLatin1Char('[')) && text.contains(QLatin1Char(']'));
    return m;
}

// The result holds either an error or the gaps, because the checks end before the first gap is
// added.
GapLocation locateGaps(const QTextDocument& document) {
    GapLocation result;
    const QString text = document.toPlainText();
    const qsizetype opens = text.count(QLatin1Char('['));
    const qsizetype closes = text.count(QLatin1Char(']'));
    if (opens > kMaxGaps) {
        result.error = QStringLiteral("Lückenfehler: Anzahl der Lücken > 20 !");
        return result;
    }
    const QString bracketError = QStringLiteral("Lückenfehler: Eckige Klammern fehlen !");
    if (opens != closes) {
        result.error = bracketError;
        return result;
    }
    // The pairs must follow each other as [ ] [ ]: a "]" before its "[" or a
    // nested "[" would make a gap run backwards or over the next one.
    std::vector<std::pair<int, int>> pairs;
    // Equal counts are not enough: "][" has one of each but gives no pair, and "[[]]" stops at the
    // second "[". The number of pairs then falls short of the count and is reported.
    int open = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('[')) {
            if (open >= 0) break;
            open = i;
        } else if (text[i] == QLatin1Char(']')) {
            if (open < 0) break;
            pairs.emplace_back(open, i);
            open = -1;
        }
    }
    if (qsizetype(pairs.size()) != opens) {
        result.error = bracketError;
        return result;
    }
    for (const auto& [from, to] : pairs) {
        Gap gap;
        gap.open = from;
        gap.close = to;
        gap.text = text.mid(from + 1, to - from - 1).trimmed();
        // Measured just behind "[" and just before "]", so the brackets lie outside the gap's
        // width.
        const Caret start = caretAt(document, from + 1);
        const Caret end = caretAt(document, to);
        gap.position = start.topLeft.toPoint();
        gap.lineHeight = int(std::ceil(start.height));
        // A gap that wraps ends its field at the end of its first line.
        const qreal right =
            (end.block == start.block && end.line == start.line) ? end.topLeft.x() : start.lineEnd;
        gap.width = std::max(0, int(std::lround(right - start.topLeft.x())));
        // Fills in what the character format leaves open from the document's default font. A font
        // sized in pixels reports no point size and is taken as 12.
        const QFont font = formatAt(document, from + 1).font().resolve(document.defaultFont());
        gap.fontFamily = font.family();
        gap.fontPointSize = font.pointSize() > 0 ? font.pointSize() : 12;
        result.gaps.push_back(gap);
    }
    return result;
}

GapField fieldForGap(const Gap& gap, bool upperCaseInput) {
    // Courier New shifts the field left with its size: 0 up to 18 points, -4 up to 26, -8 above. A
    // gap at (100, 50), 60 wide and 20 high, in 20 points gets a field at (96, 51), 67 wide and 20
    // high, with a font of 19.
    int dx = 1;
    if (gap.fontFamily.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        dx = gap.fontPointSize <= 18 ? 0 : gap.fontPointSize <= 26 ? -4 : -8;
    GapField field;
    field.visible = true;
    field.rect = QRect(gap.position.x() + dx, gap.position.y() + 1, gap.width + 7, gap.lineHeight);
    field.font = QFont(gap.fontFamily);
    field.font.setPointSize(std::max(1, gap.fontPointSize - 1));
    field.font.setBold(true);
    field.textColour = QColor(200, 0, 0);
    field.background = infoColour();
    field.upperCaseInput = upperCaseInput;
    return field;
}

// LUMASHOW_SEED makes the numbers repeatable. If it is unset or no unsigned number, the seed comes
// from the system's random device.
void GapRandom::reseed() {
    const char* fixed = std::getenv("LUMASHOW_SEED");
    bool ok = false;
    const unsigned value = fixed ? QString::fromLatin1(fixed).trimmed().toUInt(&ok) : 0;
    if (ok) {
        m_engine.seed(value);
        return;
    }
    std::random_device device;
    m_engine.seed(device());
}

// Gives low up to high - 1. Equal or reversed bounds return low, which also keeps the remainder
// below from dividing by zero. The difference is taken in 64 bits because it can exceed an int.
int GapRandom::integer(int low, int high) {
    if (high <= low) return low;
    const auto range = std::uint64_t(std::int64_t(high) - low);
    return int(std::int64_t(low) + std::int64_t(std::uint64_t(m_engine()) % range));
}

std::vector<Question> prepareComputingGaps(QTextDocument& document, const ComputingContext& context) {
    return ComputingPass(document, context).run();
}

// The page, the stored variables and the answer check share this rounding, so a change here
// affects all three. With two decimals -0.004 becomes "-0.00" and then "0.00".
QString shownNumber(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals).trimmed();
    // A negative value that rounds to zero shows no sign.
    if (text.startsWith(QLatin1Char('-')) && QLocale::c().toDouble(text) == 0) text.remove(0, 1);
    return text;
}

// A formula that fails expects "ue". An exact zero expects "0" without decimals, while 0.004 with
// two decimals expects "0.00"; computingAnswerRight accepts a zero answer for both.
QString expectedAnswer(const Question& question, const expression::VariableTable& variables, int decimals) {
    const expression::EvalResult r = evaluate(question.formula, variables);
    if (!r.ok()) return QStringLiteral("ue");
    if (r.value == 0) return QStringLiteral("0");
    return shownNumber(r.value, decimals);
}

bool plainAnswerRight(const QString& answer, const QString& expected, bool upperCase) {
    QString a = answer.trimmed();
    QString e = expected.trimmed();
    if (upperCase) {
        a = a.toUpper();
        e = e.toUpper();
    }
    return a == e;
}

// An empty answer or "?" is wrong, and one leading "+" is ignored. Without byValue the text must
// match exactly, so "7" does not match "7.00".
bool computingAnswerRight(const QString& answer, const QString& expected, bool byValue,
                          const expression::VariableTable& variables, int decimals) {
    QString a = answer.trimmed();
    if (a.isEmpty() || a == QLatin1String("?")) return false;
    if (a.startsWith(QLatin1Char('+'))) a = a.mid(1).trimmed();
    if (!byValue) return a == expected;
    // The evaluation only singles out zero and syntax errors, the latter giving the same "ue" as a
    // failed formula. Anything else must be a plain number: with two decimals "3.5" becomes
    // "3.50", but "2*3" stays as typed and does not match "6.00".
    const expression::EvalResult r = evaluate(a, variables);
    QString compared;
    if (r.value == 0 && r.status == expression::EvalStatus::Valid)
        compared = QStringLiteral("0");
    else if (r.value == 0 && r.status == expression::EvalStatus::SyntaxError)
        compared = QStringLiteral("ue");
    else {
        bool ok = false;
        const double v = QLocale::c().toDouble(a, &ok);
        compared = ok ? (v == 0 ? QStringLiteral("0") : shownNumber(v, decimals)) : a;
    }
    // A zero answer is right for a value that rounds to zero: the page shows it as "0.00".
    if (compared == QLatin1String("0") && expected == shownNumber(0, decimals)) return true;
    return compared == expected;
}

// Finds the entry at a position inside a "((...))" list, which must lie within one block. In
// "((rot, blau))" position 8 widens to " blau" and, with the blank cut off, returns "blau" at 7
// with length 4.
std::optional<PickedWord> wordInList(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid()) return std::nullopt;
    const QString text = block.text();
    int at = position - block.position();
    // Searches backwards for the nearest list start. The lower limit of 0 is needed because
    // lastIndexOf counts a negative index from the end of the text.
    const int listStart = int(text.lastIndexOf(QStringLiteral("(("), std::max(0, at - 1)));
    if (listStart < 0) return std::nullopt;
    const int listEnd = int(text.indexOf(QStringLiteral("))"), listStart + 2));
    if (listEnd < 0 || at < listStart + 2 || at > listEnd) return std::nullopt;
    // The click lands between two characters: take the word on either side.
    if ((at >= listEnd || !isWordCharacter(text[at])) && at > listStart + 2 && isWordCharacter(text[at - 1]))
        --at;
    if (at >= listEnd || !isWordCharacter(text[at])) return std::nullopt;
    int from = at;
    int to = at + 1;
    while (from > listStart + 2 && isWordCharacter(text[from - 1]))
        --from;
    while (to < listEnd && isWordCharacter(text[to]))
        ++to;
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    // Nothing but blanks between the separators is no word.
    if (from == to) return std::nullopt;
    return PickedWord{text.mid(from, to - from), block.position() + from, to - from};
}

} // namespace runner::testmode
