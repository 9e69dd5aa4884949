#pragma once
// TestModePart joins the test mode to the main window: it answers the show
// logic's TestModePort, serves the TestMode engine as its host from the show's
// state, lays the answer fields Edit1 ... Edit20 over the gaps of the text
// overlay, and forwards "Bewerten", the clicks into the page picture, the
// overlay and the fields, and Enter between the fields.

#include "runner/pagedisplay.h"
#include "runner/pagesteps.h"
#include "runner/showcontent.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "runner/testmode/testmode.h"
#include "runner/testmode/testmodeport.h"
#include "system/dialogs.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace runner {

// The main window's controls the test mode works on.
struct TestModeControls {
    QLabel* picture = nullptr;          // Image1: graphic clicks
    QTextEdit* overlay = nullptr;       // RichEdit2: the gaps; the fields lie on its viewport
    QFrame* testPanel = nullptr;        // Panel6
    QPlainTextEdit* answers = nullptr;  // Memo6
    QPushButton* evaluate = nullptr;    // Button2 "Bewerten"
    QFrame* mediaPanel = nullptr;       // Panel7: pictures of "{name}" lines
    QLabel* mediaPicture = nullptr;     // Image5
    QPlainTextEdit* protocol = nullptr; // Memo9
    QList<QLineEdit*> fields;           // Edit1 ... Edit20
    // The calculator, modal; its value text, or nullopt.
    std::function<std::optional<QString>()> calculator;
    // The protocol text changed (the protocol window keeps it).
    std::function<void(const QStringList&)> protocolChanged;
    // Copies the stage onto the window after a page step started here.
    std::function<void()> applyStage;
};

class TestModePart : public QObject, public TestModePort, private testmode::TestModeHost {
public:
    TestModePart(ShowState& state, ShowContent& content, platform::Dialogs& dialogs,
                 TestModeControls controls);
    ~TestModePart() override;

    // The page display, the page steps and the other parts' ports exist after this part.
    void attach(PageDisplay& display, PageSteps& steps, const ShowPorts& ports);

    // A show was loaded: its counters start at zero, its random numbers afresh.
    void startShow();

    // --- TestModePort ---
    void loadClickSection(int pageNumber) override;
    void searchGaps() override;
    void uncountPageGaps() override;
    void endGapTest() override;
    void showTestResult() override;
    void writeTestProtocol() override;

    testmode::TestMode& engine() { return m_engine; }
    // "Bewerten"
    void evaluate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- TestModeHost ---
    testmode::TestShowFacts facts() const override;
    testmode::TestPageFlags pageFlags() const override;
    void setPageFlags(const testmode::TestPageFlags& flags) override;
    platform::Dialogs& dialogs() override { return m_dialogs; }
    std::optional<QString> searchSection(int pageNumber) const override;
    QString showFilePath(const QString& name) const override;
    void setTestPanelVisible(bool visible) override;
    void setOverlayScrollBars(bool on) override;
    void setCoverVisible(bool visible) override;
    void showFieldMarks() override;
    std::optional<QString> openCalculator() override;
    void openPlotter() override;
    void jumpToContentsPage(int pageNumber) override;
    void playPageSound(const QString& path) override;
    void stopPageSound() override;
    void showMediaPicture(const QString& path) override;
    void hideMediaPicture() override;

    // Copies the engine's fields and answer list onto the controls.
    void showFields();
    void keepTextClearOfTestPanel(QTextDocument& overlay, const StageView& stage);
    void showProtocol();
    void focusField(int field);
    int fieldIndex(QObject* watched) const;
    void ensureProtocolStarted();

    ShowState& m_state;
    ShowContent& m_content;
    platform::Dialogs& m_dialogs;
    TestModeControls m_controls;
    PageDisplay* m_display = nullptr;
    PageSteps* m_steps = nullptr;
    std::optional<ShowPorts> m_ports;
    QFrame* m_cover = nullptr; // Panel8
    testmode::TestMode m_engine;
    bool m_protocolStarted = false;
};

} // namespace runner
