// The gap markers of a text page in the test mode: the input is the page (RTF
// when it starts with "{\rtf", plain text otherwise), laid out as the overlay
// shows it; the gaps and computing gaps are prepared, every field is answered
// and "Bewerten" evaluates them; clicks into the text pick list words.
#include "fuzzapp.h"
#include "richtext/rtfreader.h"
#include "runner/testmode/testmode.h"
#include "system/scripteddialogs.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Host : runner::testmode::TestModeHost {
    runner::testmode::TestShowFacts showFacts;
    runner::testmode::TestPageFlags flags;
    platform::ScriptedDialogs scripted;
    runner::testmode::TestShowFacts facts() const override { return showFacts; }
    runner::testmode::TestPageFlags pageFlags() const override { return flags; }
    void setPageFlags(const runner::testmode::TestPageFlags& f) override { flags = f; }
    platform::Dialogs& dialogs() override { return scripted; }
    std::optional<QString> searchSection(int) const override { return std::nullopt; }
    QString showFilePath(const QString&) const override { return {}; }
    std::optional<QString> openCalculator() override { return QStringLiteral("3"); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    qputenv("LUMASHOW_SEED", "7");
    Host host;
    host.showFacts.quadrixScriptPage = (size & 1) != 0;
    expression::VariableTable variables;
    runner::testmode::TestMode mode(host, variables);
    mode.startShow();

    QTextDocument overlay;
    richtext::readRtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), overlay);
    overlay.setDocumentMargin(10);
    overlay.setTextWidth(800);
    const runner::testmode::GapPage kind = mode.prepareGapTest(overlay);
    if (mode.gapCount() > runner::testmode::kMaxGaps) std::abort();
    if (kind == runner::testmode::GapPage::Gaps) {
        for (int k = 0; k < runner::testmode::kMaxGaps; ++k) {
            if (!mode.fields()[k].visible) continue;
            mode.fieldClick(k);
            mode.setFieldText(k, k % 2 ? QStringLiteral("1,5") : mode.fields()[k].text + QStringLiteral("x"));
        }
        mode.evaluateGaps();
    }
    const int length = overlay.characterCount();
    for (int position : {0, length / 3, length / 2, length - 1})
        mode.textClick(overlay, position);
    mode.endGapTest();
    return 0;
}
