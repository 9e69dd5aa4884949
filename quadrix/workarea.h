#pragma once
// The hidden QUADRIX work area (TForm2) as the language sees it: the script
// text RichEdit1, the square picture Image1 inside the graphic panel Panel3,
// and the sizes settled when it is created. No widget: the show displays
// copies of these.

#include "quadrix/scripttext.h"
#include "system/screeninfo.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace quadrix {

class DrawingSurface;

struct WorkArea {
    ScriptText richEdit1;
    QImage image1;              // PictureSide x PictureSide, white at creation
    bool panel3Visible = false; // whether a point definition draws its point
    int pictureSide = 561;
    int graphicsFontSize = 12;
    bool boldAllowed = false;
    int screenHeight = 768;
    QString dataFolder; // the QUADRIX data folder; empty: the current directory

    // Drawing belongs to the drawing surface; until it is attached these do
    // what a blank picture needs: nothing, or paint it white.
    std::function<void(QChar letter, double x, double y)> drawPoint;
    std::function<void()> resetDrawingDefaults;
    std::function<void(bool bold)> setTextBold;
    std::function<void()> clearPicture;
    // The drawing surface on image1 (DrawingSurface::of creates and binds it).
    std::shared_ptr<DrawingSurface> surface;

    // The work area for a screen: PictureSide = round(height * 0.67),
    // GraphicsFontSize = 12 (scaled by 96 / dpi), BoldAllowed up to 800 pixels high.
    static WorkArea create(const platform::ScreenInfo& screen);

    void clearPictureWhite();
};

} // namespace quadrix
