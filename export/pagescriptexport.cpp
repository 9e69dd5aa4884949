/*
 * Draws page directives and page scripts straight onto the stage picture of an export, with the
 * waits taken out. A request is turned into field lists of one shape, page name first and
 * directive second; run passes each through withoutWaits and hands what is left to the script
 * runner. The runner draws through picture and setPicture of this same object, so the result is in
 * the stage when the directive returns.
 */
#include "export/pagescriptexport.h"

#include "runner/pagedisplay.h"
#include "runner/pagescript/pagescriptrunner.h"
#include "runner/showarchive.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"

namespace showexport {
namespace {

using runner::pagescript::DirectiveName;

class PageScriptExport : public ExportPart,
                         public runner::PageScriptPort,
                         public runner::pagescript::PageStage,
                         public runner::pagescript::PageSound {
public:
    void providePorts(ExportPorts& ports, ExportSession& session) override {
        ports.pageScript = this;
        m_session = &session;
        m_runner = std::make_unique<runner::pagescript::PageScriptRunner>(
            m_scriptState, *this, *this, session.content().files, session.keys());
    }

    void runPageDirective(const runner::PageDirective& request) override {
        const runner::ShowState& state = m_session->state();
        const runner::ShowContent& content = m_session->content();
        const QString pageName = content.archive.pageName(state.show.pageIndex);
        runner::pagescript::PageContext page;
        page.chessShow = state.show.chessMode;
        page.fitToScreen = state.page.fitToScreen;
        page.zoomTimeMs = 0;
        if (!request.scriptSection) {
            run(QStringList{pageName, request.directive} + request.arguments, page);
            return;
        }
        const auto lines = runner::pagescript::scriptSectionLines(content.scriptText, request.pageNumber);
        // A page without a section in the script text draws nothing.
        if (!lines) return;
        for (const QString& line : *lines)
            if (!line.trimmed().isEmpty())
                run(runner::parameterFields(pageName + QLatin1Char(',') + line), page);
    }

    QImage picture() const override { return m_session->display().stage().picture; }
    void setPicture(const QImage& picture) override { m_session->display().stage().picture = picture; }
    void repaintNow() override {}
    bool showsFrames() const override { return false; }
    void changeBackgroundSound(const QString&, bool) override {}

private:
    void run(const QStringList& fields, const runner::pagescript::PageContext& page) {
        const QStringList quick = withoutWaits(fields);
        if (quick.isEmpty()) return;
        // The state lives on from line to line, so a delay set by an earlier directive is cleared
        // before the next one runs.
        m_scriptState.directiveDelayMs = 0;
        m_runner->runPageDirective(quick, page);
    }

    ExportSession* m_session = nullptr;
    // Declared before m_runner, which is built with it, and so destroyed after it.
    runner::pagescript::PageScriptState m_scriptState;
    std::unique_ptr<runner::pagescript::PageScriptRunner> m_runner;
};

} // namespace

QStringList withoutWaits(const QStringList& fields) {
    // Lines without a directive or with an unknown name are passed on unchanged, which leaves the
    // verdict to the runner.
    if (fields.size() < 2) return fields;
    const auto name = runner::pagescript::directiveName(fields[1]);
    if (!name) return fields;
    if (*name == DirectiveName::Time || *name == DirectiveName::Sc) return {};
    // The argument that waits, counted after the directive's name.
    int wait = -1;
    if (*name == DirectiveName::Img) wait = 3;  // between the passes
    if (*name == DirectiveName::Line) wait = 7; // between the dots
    if (*name == DirectiveName::Pip) wait = 2;  // seconds before the picture
    QStringList quick = fields;
    // Page name and directive take indexes 0 and 1, and wait counts the arguments from 0. For Img
    // that gives 2 + 3 = 5, the fourth argument; a line with only five fields has no index 5 and
    // stays as it is.
    const qsizetype at = 2 + wait;
    if (wait >= 0 && at < quick.size() && runner::fieldInteger(quick[at])) quick[at] = QStringLiteral("0");
    return quick;
}

std::unique_ptr<ExportPart> pageScriptExport() {
    return std::make_unique<PageScriptExport>();
}

} // namespace showexport
