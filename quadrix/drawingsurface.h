#pragma once
// The QUADRIX picture and the drawing state every drawing command shares.
// The surface draws on the work area's picture (Image1) and, with the same
// state and pixel coordinates, on the ShowGraphic (Image5), the copy the show
// window displays. Coordinates follow the Windows drawing rules the scripts
// were written for: a rectangle (x1, y1, x2, y2) covers x1 .. x2 - 1 and
// y1 .. y2 - 1, a line leaves out its end pixel, text is placed by the
// top-left corner of its cell.

#include "quadrix/workarea.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quadrix {

// The colour numbers of PEN, PFA, FIL and PFL: 0 and 8 white, 1 black, 2 red,
// 3 green, 4 blue, 5 yellow, 6 magenta, 7 cyan. Nothing for other codes.
std::optional<QColor> colourOfCode(int code);

// Font, pen and brush of one picture, as a Windows canvas keeps them.
struct CanvasSettings {
    QString fontName = QStringLiteral("Arial");
    int fontSize = 12; // points at 96 dots per inch
    bool fontBold = false;
    QColor fontColour = Qt::black;
    int penWidth = 1;
    QColor penColour = Qt::black;
    bool penVisible = true;
    bool penDotted = false;
    QColor brushColour = Qt::white;
    bool brushSolid = false; // transparent otherwise
    QPoint penPosition;      // where the next lineTo starts
    bool notXor = false;     // pen mode not-xor: drawing the same line twice removes it
};

// The language's drawing state (one instance for the program run).
struct DrawingState {
    int halfWidth = 10; // HalfWidth b: the picture shows -b .. b
    int penWidth = 1;
    QColor penColour = Qt::black;
    bool penVisible = true;
    QColor pointColour = Qt::black;
    bool pointsHidden = false;
    QColor fillBorderColour = Qt::white;
    QColor fillColour = Qt::black;
    bool textBoxMode = false;
    bool boldRequested = false;
    bool savedBold = false; // SavedFontStyle
    int largeScreenHeight = 1024;
    int largeScreenFontStep = 2;
    int standardGraphicsFontSize = 12;
};

class DrawingSurface {
public:
    // Which pictures an operation goes to.
    enum class Target { Both, PictureOnly };

    // The surface of a work area: created on first use; a copied work area
    // gets its own surface with the same state. Installs the work area's
    // drawing hooks, which reach the work area `of` saw last: call it once
    // on a work area in its final place before its hooks are used.
    static DrawingSurface& of(WorkArea& area);

    explicit DrawingSurface(WorkArea& area);
    void bind(WorkArea& area);
    WorkArea& workArea() const { return *m_area; }

    DrawingState& state() { return m_state; }
    const DrawingState& state() const { return m_state; }
    QImage& picture() { return m_area->image1; }
    QImage& store() { return m_store; }      // Image2: SCS/SCR store, LPC loading area
    QImage& showGraphic() { return m_show; } // Image5
    CanvasSettings& pictureCanvas() { return m_pictureCanvas; }
    CanvasSettings& showCanvas() { return m_showCanvas; }
    int width() const { return m_area->image1.width(); }
    int height() const { return m_area->image1.height(); }
    // A screen at least LargeScreenHeight pixels high.
    bool largeScreen() const { return m_area->screenHeight >= m_state.largeScreenHeight; }

    // The show window's picture panel (Panel7) and subtitle panel (Panel5) as
    // the commands leave them; `mirrored` is called after every MirrorToShow.
    bool showPanelVisible = false;
    bool subtitlePanelShown = false;
    std::function<void()> mirrored;

    QPoint worldToPixel(double x, double y) const;

    // Settings on both pictures.
    void setPen(int width, const QColor& colour, bool visible = true);
    void setPenColour(const QColor& colour);
    void setPenWidth(int width);
    void restorePen(); // PenWidth, PenColour and the pen style of the state
    void setFontColour(const QColor& colour);
    void setFontSize(int points);
    void setFontBold(bool bold, Target target = Target::Both);
    void setFontName(const QString& name);
    bool fontBold() const { return m_pictureCanvas.fontBold; }
    void setBrush(const QColor& colour, bool solid);
    void setNotXorMode(bool on);

    // Primitives (Windows coordinates, see above).
    void moveTo(QPoint p);
    void lineTo(QPoint p, Target target = Target::Both);
    void line(QPoint from, QPoint to, Target target = Target::Both);
    void rectangle(int x1, int y1, int x2, int y2, Target target = Target::Both);
    void ellipse(int x1, int y1, int x2, int y2, Target target = Target::Both);
    // Counter-clockwise from the ray towards `start` to the ray towards `end`.
    void arc(int x1, int y1, int x2, int y2, QPoint start, QPoint end, Target target = Target::Both);
    void pie(int x1, int y1, int x2, int y2, QPoint start, QPoint end, Target target = Target::Both);
    // Text with the top-left corner of its cell at `topLeft`, transparent
    // background, or on a white box while TextBoxMode is on.
    void textOut(QPoint topLeft, const QString& text, Target target = Target::Both);
    // Width and height of a text in the work area picture's font.
    QSize textExtent(const QString& text) const;
    // The border fill on both pictures with FillColour up to FillBorderColour.
    void floodFill(QPoint seed);

    // The operations other parts of the language call.
    void markPoint(QPoint pixel, const QString& label);
    void clearPicture();
    void frameAndAxes(bool axes);
    void grid(const QColor& gridColour);
    void mirrorToShow();
    // The defaults a script starts with; then the runner's text style.
    void resetScriptDefaults();
    void setScriptTextStyle(bool bold);

    // The font size of the picture after KOR's axes and TXZ on a large screen.
    int baseFontSize() const;

private:
    void frameAndAxesLabelled(bool axes);
    void gridLabelled(const QColor& gridColour);
    template <class Paint> void paint(Target target, Paint&& paintOne);
    void installHooks();

    WorkArea* m_area;
    DrawingState m_state;
    CanvasSettings m_pictureCanvas;
    CanvasSettings m_showCanvas;
    QImage m_store;
    QImage m_show;
};

} // namespace quadrix
