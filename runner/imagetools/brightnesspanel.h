#pragma once
// The brightness/contrast panel Panel2 of a picture page: steps on the
// visible picture with the pixel operations of the page script, the step
// counters in its value labels, "[Speichern]" and "[Exit]". The picture keeps
// its changes until the page is rebuilt.

#include "runner/imagetools/picturesaver.h"
#include "runner/pagescript/pagestage.h"

#include <QPoint>
#include <QString>

namespace runner::imagetools {

namespace paneltext {
inline QString brightness() {
    return QStringLiteral("Helligkeit:");
}
inline QString contrast() {
    return QStringLiteral("Kontrast:");
}
inline QString plus() {
    return QStringLiteral("[<+>]");
}
inline QString minus() {
    return QStringLiteral("[<->]");
}
inline QString save() {
    return QStringLiteral("[Speichern]");
}
inline QString exit() {
    return QStringLiteral("[Exit]");
}
} // namespace paneltext

struct BrightnessPanelView {
    bool visible = false;                          // Panel2
    QString brightnessValue = QStringLiteral("0"); // Label14
    QString contrastValue = QStringLiteral("0");   // Label18
    QPoint position{10, 10};
};

class BrightnessPanel {
public:
    BrightnessPanel(pagescript::PageStage& stage, PictureSaver& saver) : m_stage(stage), m_saver(saver) {}

    // "#": opens the panel with both counters at 0, or closes it.
    void toggle();
    void open();
    void hide();

    void label15Click(); // brightness [<+>]
    void label16Click(); // brightness [<->]
    void label19Click(); // contrast [<+>]
    void label20Click(); // contrast [<->]
    // "[Speichern]": the visible picture into the page's file (see PictureSaver).
    void label21Click(const SaveRequest& request);
    void label22Click(); // "[Exit]"

    const BrightnessPanelView& view() const { return m_view; }
    void setPosition(QPoint p) { m_view.position = p; } // dragged
    int brightnessSteps() const { return m_brightnessSteps; }
    int contrastSteps() const { return m_contrastSteps; }
    static constexpr int toolStep = 5; // per channel, or percent of contrast

private:
    void brightness(int direction);
    void contrast(int direction);
    void showCounters();

    pagescript::PageStage& m_stage;
    PictureSaver& m_saver;
    BrightnessPanelView m_view;
    int m_brightnessSteps = 0;
    int m_contrastSteps = 0;
};

} // namespace runner::imagetools
