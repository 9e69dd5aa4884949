#pragma once
// The image tools of the main window: the brightness/contrast panel Panel2
// on the stage picture Image1 with "[Speichern]", [Z] on picture pages, and
// [D] printing what the page shows through the printer's setup dialog (a PDF
// file when the machine has no printer). The navigator and the key table
// have asked their guards before they call.

#include "runner/imagetools/brightnesspanel.h"
#include "runner/imagetools/imageprinter.h"
#include "runner/imagetools/imagetoolsport.h"
#include "runner/imagetools/picturesaver.h"
#include "runner/imagetools/zoomtool.h"
#include "runner/pagedisplay.h"
#include "runner/pagescript/pagestage.h"
#include "runner/showstate.h"
#include "system/dialogs.h"

#include <QObject>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QTextEdit;

namespace runner {

namespace imagetools {
class Panel2;
class PrintTarget;
} // namespace imagetools

// The main window's controls the image tools work on.
struct ImageToolsWidgets {
    QWidget* window = nullptr;       // parent of Panel2, owner of the printer dialog
    QFrame** panel2 = nullptr;       // the window's Panel2: replaced by the panel of this part
    QLabel* image1 = nullptr;        // the stage picture
    QWidget* picturePanel = nullptr; // Panel7
    QLabel* image5 = nullptr;        // the media picture
    QTextEdit* overlay = nullptr;    // RichEdit2
    QTextEdit* chessMoves = nullptr; // RichEdit7
};

// Where "[Speichern]" keeps the lasting copy: ORVDATA below the program's
// private temporary folder (made when missing); empty when there is none.
QString imageDataFolder();

class ImageToolsPart : public QObject, public ImageToolsPort, public imagetools::ZoomStage {
public:
    // `stage` is the shown page picture (the page script's); `display` the
    // page display (made after the parts: asked for when used); `target`
    // prints, nullptr for the machine's printer.
    ImageToolsPart(ShowState& state, platform::Dialogs& dialogs, const ImageToolsWidgets& widgets,
                   pagescript::PageStage& stage, std::function<PageDisplay&()> display,
                   std::unique_ptr<imagetools::PrintTarget> target = nullptr);
    ~ImageToolsPart() override;

    // --- ImageToolsPort ---
    void toggleBrightnessPanel() override;
    void hideBrightnessPanel() override;
    void zoom() override;
    void print() override;

    // --- the zoom's stage ---
    void showUnfitted(const QImage& picture) override;
    void showMediaPicture(const QImage& picture, QSize panel) override;
    void fitAgain() override;

    imagetools::BrightnessPanel& panel() { return m_panel; }
    imagetools::Panel2* panelWidget() const { return m_panelWidget; }
    // "[Speichern]": what the current page is.
    imagetools::SaveRequest saveRequest() const;
    // [D]: what the page shows now.
    imagetools::PrintRequest printRequest() const;
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage panelPictureAsShown();
    ShowState& m_state;
    ImageToolsWidgets m_w;
    std::function<PageDisplay&()> m_display;
    imagetools::PictureSaver m_saver;
    imagetools::BrightnessPanel m_panel;
    imagetools::ZoomTool m_zoom;
    std::unique_ptr<imagetools::PrintTarget> m_target;
    imagetools::ImagePrinter m_printer;
    imagetools::Panel2* m_panelWidget = nullptr;
    QString m_dataFolder;
    // The media picture panel's picture as the page put it there: every [Z]
    // of a question page enlarges this one, not the last enlargement.
    QImage m_panelPicture;
    qint64 m_zoomedPixmapKey = 0;
};

} // namespace runner
