#pragma once
// The test mode of a show: gaps on text pages and their evaluation, the
// graphic click test, the result of a show and the exam protocol. It asks the
// show for what it needs through TestModeHost; the window shows the fields
// as this engine describes them and forwards their events.

#include "runner/testmode/gaptext.h"

#include "expression/variabletable.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <array>
#include <optional>
#include <vector>

namespace runner::testmode {

// The page flags the test mode reads and sets (they live in the show's state).
struct TestPageFlags {
    bool gapTextOnPage = false;
    bool gapTestActive = false;
    bool evaluated = false;
    bool computingGaps = false;
    bool calculatorAllowed = false;
    bool clicksUsedUp = false;
    bool graphicClickPage = false;
    bool freeNavigation = false;
    bool settingsLocked = false;
};

// The flags as the show's state holds them, and back: the window and the export keep them there.
TestPageFlags pageFlagsOf(const ShowState& state);
void storePageFlags(ShowState& state, const TestPageFlags& flags);

// What the test mode only reads of the show.
struct TestShowFacts {
    int pageIndex = 0;
    bool askShow = false;
    bool clickQuizShow = false;
    bool examMode = false;
    bool chessMode = false;
    bool slideshowOn = false;
    bool externalPlayer = false;
    bool titlePage = false;
    QString pageFileName; // lower case
    double scaleFactor = 1.0;
    bool quadrixScriptPage = false;
    bool quadrixResultPage = false;
    bool plotterPage = false;
    QString showName;        // for the results table
    QString programFileName; // for the protocol
    QString startDateTime;
    QString dataFolder; // ORVDATA; empty when there is none
};

class TestModeHost {
public:
    virtual ~TestModeHost() = default;
    virtual TestShowFacts facts() const = 0;
    virtual TestPageFlags pageFlags() const = 0;
    virtual void setPageFlags(const TestPageFlags& flags) = 0;
    virtual platform::Dialogs& dialogs() = 0;

    // The page's section of search.txt (marker line included), or nullopt.
    virtual std::optional<QString> searchSection(int pageNumber) const = 0;
    // Full path of an existing show file, or empty.
    virtual QString showFilePath(const QString& name) const = 0;

    // What only a window has; a host without one (the export, the checker)
    // keeps these do-nothing defaults.
    // Panel6 with "Bewerten" and the answer list; the overlay's scroll bars;
    // the white cover over the overlay while the fields are built.
    virtual void setTestPanelVisible(bool) {}
    virtual void setOverlayScrollBars(bool) {}
    virtual void setCoverVisible(bool) {}
    // The fields and the answer list have changed (marked by "Bewerten").
    virtual void showFieldMarks() {}

    // The calculator, modal; its result text, or nullopt when it gave none.
    virtual std::optional<QString> openCalculator() { return std::nullopt; }
    virtual void openPlotter() {}
    // A contents line "<n>": page n with the guarded question page step.
    virtual void jumpToContentsPage(int) {}
    virtual void playPageSound(const QString&) {}
    virtual void stopPageSound() {}
    virtual void showMediaPicture(const QString&) {}
    virtual void hideMediaPicture() {}
};

struct TestCounters {
    int gapAnswersCorrect = 0;
    int gapAnswersTotal = 0;
    int clickHitsTotal = 0;
    int clicksTotal = 0;
    int pageClicks = 0;
    int pageHits = 0;
    int pageClickQuestions = 0;
    bool gapTestHappened = false;
};

// How prepareGapTest found the page.
enum class GapPage { NoTest, QuadrixPanel, Plotter, NoGaps, GapError, Gaps };

// The white cover while the fields are built: 10 pixels inside the overlay, 30 smaller.
QRect coverRect(const QSize& overlay);

class TestMode {
public:
    explicit TestMode(TestModeHost& host, expression::VariableTable& variables = expression::variables());

    // The protocol's first lines, at program start.
    void startProtocol(const QString& programFileName, const QString& startDateTime);
    // A new show: counters cleared, the protocol back to its first lines, the
    // random numbers drawn afresh (or from LUMASHOW_SEED).
    void startShow();

    // The overlay shows rich text: markers, computing gaps, the fields. The
    // document must be laid out at the overlay's width.
    GapPage prepareGapTest(QTextDocument& overlay);
    // The overlay is hidden: the fields go, the test ends.
    void endGapTest();
    // Takes back what the last preparation added to the gap total while the
    // page is still unevaluated (the page is about to be built again).
    void uncountPageGaps();
    // "Bewerten"
    void evaluateGaps();

    // "gq": the page's click counters are cleared and its section is loaded.
    void loadClickSection(int pageNumber);
    void graphicClick(int x, int y, Qt::MouseButton button);

    // A click into the overlay at a document position (a character position).
    void textClick(const QTextDocument& overlay, int position);
    void fieldClick(int field);
    void fieldDoubleClick(int field);
    void setFieldText(int field, const QString& text);
    // The field Enter moves to: the next visible one, after the last the first.
    int nextField(int field) const;

    // "ENDE der SHOW" with the count and percent lines.
    QString resultMessage() const;
    void showResult();
    // Asks the name, completes the protocol, keeps it as PDF and a row of the
    // results table, then prints it. `now` is the time written into both.
    void writeExamProtocol(const QDateTime& now = QDateTime::currentDateTime());

    const std::array<GapField, kMaxGaps>& fields() const { return m_fields; }
    const std::vector<Gap>& gaps() const { return m_gaps; }
    const QStringList& answerList() const { return m_answers; } // Memo6
    bool answerListReadOnly() const { return m_answersReadOnly; }
    const QStringList& protocol() const { return m_protocol; } // Memo9
    const TestCounters& counters() const { return m_counters; }
    // The word picked in a word list (selected in the overlay), if any.
    const std::optional<PickedWord>& pickedWord() const { return m_picked; }
    int gapCount() const { return m_gapCount; }
    // Files written by the last writeExamProtocol (empty when not written).
    QString lastProtocolPdf() const { return m_lastPdf; }

private:
    void clearFields();
    void computeGaps(QTextDocument& overlay, TestPageFlags& flags, const TestShowFacts& facts);
    QString countLine(bool clicks) const;
    QString percentLine(bool clicks) const;
    std::optional<double> percent(bool clicks) const;
    void keepResults(const QStringList& printed, const QString& name, const QDateTime& now);

    TestModeHost& m_host;
    expression::VariableTable& m_variables;
    GapRandom m_random;
    TestCounters m_counters;
    std::array<GapField, kMaxGaps> m_fields{};
    std::vector<Gap> m_gaps;
    std::vector<Question> m_questions;
    QStringList m_expected; // plain gaps: the gap texts
    QStringList m_answers;
    bool m_answersReadOnly = false;
    QStringList m_protocol;
    QStringList m_protocolStart; // the lines written at program start
    int m_gapCount = 0;
    int m_countedGaps = 0;  // added to the total by the last preparation
    int m_countedPage = -1; // of this page
    PageMarkers m_markers;
    std::optional<PickedWord> m_picked;
    QStringList m_clickLines;
    bool m_mediaSwitch = false;
    QString m_lastPdf;
};

} // namespace runner::testmode
