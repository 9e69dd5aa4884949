#pragma once
// A show for the test mode: flags and facts as plain fields, scripted dialogs,
// and a log of what the test mode asked the show to do.

#include "runner/testmode/testmode.h"
#include "system/scripteddialogs.h"

#include "richtext/rtfreader.h"

#include <QHash>
#include <QTextDocument>

namespace testmodetest {

struct FakeHost : runner::testmode::TestModeHost {
    runner::testmode::TestShowFacts showFacts;
    runner::testmode::TestPageFlags flags;
    platform::ScriptedDialogs scripted;
    QHash<int, QString> sections;  // search.txt by page number
    QHash<QString, QString> files; // show file name -> path
    std::optional<QString> calculatorResult;
    QStringList calls;

    runner::testmode::TestShowFacts facts() const override { return showFacts; }
    runner::testmode::TestPageFlags pageFlags() const override { return flags; }
    void setPageFlags(const runner::testmode::TestPageFlags& f) override { flags = f; }
    platform::Dialogs& dialogs() override { return scripted; }
    std::optional<QString> searchSection(int page) const override {
        if (!sections.contains(page)) return std::nullopt;
        return sections.value(page);
    }
    QString showFilePath(const QString& name) const override { return files.value(name); }
    void setTestPanelVisible(bool v) override { calls << QStringLiteral("panel %1").arg(v); }
    void setOverlayScrollBars(bool on) override { calls << QStringLiteral("scrollbars %1").arg(on); }
    void setCoverVisible(bool v) override { calls << QStringLiteral("cover %1").arg(v); }
    void showFieldMarks() override {
        calls << QStringLiteral("marks after %1 messages").arg(scripted.messages().size());
    }
    std::optional<QString> openCalculator() override {
        calls << QStringLiteral("calculator");
        return calculatorResult;
    }
    void openPlotter() override { calls << QStringLiteral("plotter"); }
    void jumpToContentsPage(int n) override { calls << QStringLiteral("jump %1").arg(n); }
    void playPageSound(const QString& p) override { calls << QStringLiteral("play ") + p; }
    void stopPageSound() override { calls << QStringLiteral("stop"); }
    void showMediaPicture(const QString& p) override { calls << QStringLiteral("picture ") + p; }
    void hideMediaPicture() override { calls << QStringLiteral("hide picture"); }
};

// A page as the overlay holds it: RTF read by our reader, laid out 800 pixels
// wide with the overlay's 10-pixel inset.
inline void loadPage(QTextDocument& document, const QByteArray& rtf) {
    richtext::readRtf(rtf, document);
    document.setDocumentMargin(10);
    document.setTextWidth(800);
}

// A one-paragraph RTF page in Courier New 12 pt.
inline QByteArray rtfPage(const QByteArray& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\pard\\f0\\fs24 " +
           body + "\\par}";
}

} // namespace testmodetest
