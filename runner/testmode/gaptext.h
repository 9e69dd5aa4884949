#pragma once
// The gaps of a rich text page: its markers, the computing gaps with their
// random numbers and formulas, and where the answer fields lie over the laid
// out text. Works on the overlay's QTextDocument; no widgets.

#include "expression/variabletable.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace runner::testmode {

inline constexpr int kMaxGaps = 20;

// What the markers of a page text say.
struct PageMarkers {
    bool noTest = false;            // "~" anywhere
    bool freeNavigation = false;    // "@" anywhere
    bool quadrixPanel = false;      // "$" in the first line
    bool plotter = false;           // "§" anywhere
    bool upperCase = false;         // "." as first character
    bool computing = false;         // "*" or "+" as first character
    bool calculatorAllowed = false; // "+" as first character
    int decimals = 2;               // a digit after "*" or "+"
    bool hasBrackets = false;       // both "[" and "]" occur
};
PageMarkers readMarkers(const QString& text);

// One gap as located in the laid-out text. Positions are in the document's
// coordinates (the overlay's text inset is the document margin).
struct Gap {
    QString text;    // trimmed text between the brackets
    int open = 0;    // document position of "["
    int close = 0;   // document position of "]"
    QPoint position; // caret of the character after "[": left, top of its line
    int width = 0;   // caret distance from there to "]"
    int lineHeight = 0;
    QString fontFamily;
    int fontPointSize = 12;
};

struct GapLocation {
    std::vector<Gap> gaps;
    QString error; // a "Lückenfehler" message; no gaps then
};
// Finds the bracket pairs of the document. More than kMaxGaps "[" or brackets
// that do not pair up in order give the error and no gaps.
GapLocation locateGaps(const QTextDocument& document);

// An answer field as the window shows it. The rectangle is in the document's
// coordinates like the gap it covers.
struct GapField {
    bool visible = false;
    QRect rect;
    QFont font;
    QColor textColour = Qt::black;
    QColor background = Qt::white;
    int maxLength = 0; // 0: no limit
    bool upperCaseInput = false;
    QString text;
};
// The field over a gap: the per-font left shift, one pixel down, seven wider,
// the gap's font one point smaller and bold, dark red on the info colour.
GapField fieldForGap(const Gap& gap, bool upperCaseInput);

// Random numbers of computing gaps: one generator per show.
class GapRandom {
public:
    GapRandom() { reseed(); }
    // LUMASHOW_SEED fixes the seed (same sheet every time); else a random one.
    void reseed();
    void seed(unsigned value) { m_engine.seed(value); }
    // An integer from low to high - 1 (low when the range is empty).
    int integer(int low, int high);
    int digit() { return integer(0, 10); }

private:
    std::mt19937 m_engine;
};

// A 2-field computing gap, kept for "Bewerten".
struct Question {
    QString variable;
    QString formula;
};

struct ComputingContext {
    expression::VariableTable* variables = nullptr;
    GapRandom* random = nullptr;
    int decimals = 2;
    bool quadrixScriptPage = false;
    bool quadrixResultPage = false;
    std::function<void(const QString&)> message; // "Auswertungs-Fehler !"
};

// Replaces the computing gaps of the document by their numbers; the questions
// become "[value ]" gaps. Returns the questions in order.
std::vector<Question> prepareComputingGaps(QTextDocument& document, const ComputingContext& context);

// A value as the viewer sees it: fixed point with `decimals` places.
QString shownNumber(double value, int decimals);

// The expected answer of a question, evaluated now: "0" for a zero that read
// variables, "ue" for a math error with variables.
QString expectedAnswer(const Question& question, const expression::VariableTable& variables, int decimals);

// Whether an answer matches. Plain gaps compare text (upper case on "." pages);
// computing gaps compare text ("*") or value ("+"). A leading "+" sign of a
// computing answer is dropped; an empty answer ("?") is never right.
bool plainAnswerRight(const QString& answer, const QString& expected, bool upperCase);
bool computingAnswerRight(const QString& answer, const QString& expected, bool byValue,
                          const expression::VariableTable& variables, int decimals);

// Word lists "((" ... "))": the word at `position` when it lies inside a list
// within one paragraph; `start`/`length` give its range for the selection.
struct PickedWord {
    QString word;
    int start = 0;
    int length = 0;
};
std::optional<PickedWord> wordInList(const QTextDocument& document, int position);

} // namespace runner::testmode
