#pragma once
// A QUADRIX panel on a headless session with the real dispatcher, a host that
// records what the panel asks of the show window, and scripted dialogs.

#include "quadrix/drawingsurface.h"
#include "runner/quadrixpanel/quadrixpanel.h"
#include "runner/quadrixpanel/showgraphic.h"
#include "support/headlessapp.h"
#include "support/quadrixsession.h"

#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& lines, std::ostream* os) {
    *os << "{\n";
    for (const QString& l : lines)
        *os << "  \"" << l.toStdString() << "\"\n";
    *os << "}";
}

namespace paneltest {

struct RecordingHost : runner::quadrixpanel::PanelHost, runner::quadrixpanel::ShowGraphicSink {
    int graphicClears = 0;
    int gapFieldClears = 0;
    int viewChanges = 0;
    int viewChangesAtFirstPicture = -1; // how many the window had been told of when a run first drew
    QImage shown;
    void clearGraphic() override { ++graphicClears; }
    void clearGapFields() override { ++gapFieldClears; }
    void viewChanged() override { ++viewChanges; }
    void showPicture(const QImage& picture) override {
        if (viewChangesAtFirstPicture < 0) viewChangesAtFirstPicture = viewChanges;
        shown = picture;
    }
};

struct PanelRig {
    PanelRig() {
        headless::guiApplication();
        runner::quadrixpanel::connectShowGraphic(quadrix.surface(), host);
        panel.setDemoScripts([](int n) -> std::optional<QString> {
            return QStringLiteral("// Demo %1\r\n3 * %1 =\r\nend.\r\n").arg(n);
        });
    }
    headless::QuadrixSession quadrix;
    RecordingHost host;
    runner::quadrixpanel::QuadrixPanel panel{quadrix.session, host};
    QTemporaryDir dir;

    platform::ScriptedDialogs& dialogs() { return quadrix.dialogs; }
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace paneltest
