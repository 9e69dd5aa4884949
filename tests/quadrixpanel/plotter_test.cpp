// The function plotter of "§" pages, checked by pixels at computed places,
// and the right-click coordinates.

#include "runner/quadrixpanel/functionplotter.h"
#include "runner/quadrixpanel/showgraphic.h"
#include "support/headlessapp.h"
#include "system/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace runner::quadrixpanel;
using Outcome = FunctionPlotter::Outcome;

namespace {

// Feeds text lines of the form <fun, mode, r, formula> to the plotter and judges each by its
// outcome and by single pixels of the finished picture. Every plotter test builds a fresh PlotRig,
// whose scripted dialogs hand in the coefficients and keep the messages for checking. colourNear
// finds its place through the plotter's own pixelOf, so a shared error in that mapping would go
// unseen there. The axes test therefore reads fixed pixel numbers as well. The last test needs no
// plotter and checks the text for a clicked point.
struct PlotRig {
    PlotRig() {
        // The members are already constructed when this body runs, so only the work from here on,
        // sizing and drawing the picture, can count on the application.
        headless::guiApplication();
        // A square of 400 makes the arithmetic easy: with r = 5 one unit is 400 / 10 = 40 pixels,
        // so (2, 4) falls on column 280, row 40.
        plotter.setPictureSize(QSize(400, 400));
    }
    // Declared before the plotter because its initializer takes both of these.
    platform::ScriptedDialogs dialogs;
    expression::VariableTable variables;
    FunctionPlotter plotter{dialogs, variables};

    // Whether a pixel of `colour` lies within 2 pixels of the world point.
    bool colourNear(double x, double y, QColor colour) const {
        const QPoint p = plotter.pixelOf(x, y);
        // A block of 5 by 5 pixels absorbs rounding. The colour must match exactly, and places
        // outside the picture are skipped, so a point at the edge can still be tested.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (plotter.picture().rect().contains(p + QPoint(dx, dy)) &&
                    QColor(plotter.picture().pixel(p + QPoint(dx, dy))) == colour)
                    return true;
        return false;
    }
};

TEST(FunctionPlotter, NewDiagramIsRedAndAnAddedGraphBlue) {
    PlotRig rig;
    // Text around the brackets and blanks after the commas must not disturb the reading.
    ASSERT_EQ(rig.plotter.plotFunction(QStringLiteral("Parabel <fun, 0, 5, x^2> zeichnen")), Outcome::Drawn);
    EXPECT_TRUE(rig.plotter.plotterActive());
    EXPECT_TRUE(rig.colourNear(2, 4, Qt::red));
    EXPECT_TRUE(rig.colourNear(-1.5, 2.25, Qt::red));
    // The mirror image of the point above; red here would mean that y grows downwards.
    EXPECT_FALSE(rig.colourNear(2, -4, Qt::red));
    EXPECT_FALSE(rig.colourNear(3, 9, Qt::red)) << "above r the pen only moves";

    ASSERT_EQ(rig.plotter.plotFunction(QStringLiteral("<fun,1,5,2*x>")), Outcome::Drawn);
    EXPECT_TRUE(rig.colourNear(1.5, 3, Qt::blue));
    EXPECT_TRUE(rig.colourNear(-2, -4, Qt::blue));
    // Both graphs pass through this point, since 2^2 = 2*2, so red must still show beside the blue
    // laid over it.
    EXPECT_TRUE(rig.colourNear(2, 4, Qt::red)) << "the parabola stays";

    ASSERT_EQ(rig.plotter.plotFunction(QStringLiteral("<fun,0,5,2*x>")), Outcome::Drawn);
    // (-2, 4) lies on the parabola but not on 2*x, so red here could only be left over from the
    // old diagram.
    EXPECT_FALSE(rig.colourNear(-2, 4, Qt::red)) << "mode 0 starts a new diagram";
    EXPECT_TRUE(rig.colourNear(1.5, 3, Qt::red));
}

TEST(FunctionPlotter, AxesFrameAndTickSitAtTheirPixels) {
    PlotRig rig;
    rig.plotter.plotFunction(QStringLiteral("<fun,1,10,x>")); // mode 1 without a diagram starts one
    const QImage& p = rig.plotter.picture();
    const QColor black(Qt::black);
    EXPECT_EQ(p.size(), QSize(400, 400));
    // The graph of x runs through (200, 200) and (300, 100), so neither this pixel nor the next
    // one is covered by its red.
    EXPECT_EQ(QColor(p.pixel(200, 300)), black) << "vertical axis through the centre column";
    EXPECT_EQ(QColor(p.pixel(300, 200)), black) << "horizontal axis through the centre row";
    EXPECT_EQ(QColor(p.pixel(0, 100)), black);
    EXPECT_EQ(QColor(p.pixel(1, 100)), black) << "frame of width 2";
    EXPECT_EQ(QColor(p.pixel(399, 300)), black);
    EXPECT_EQ(QColor(p.pixel(220, 197)), black) << "tick at x = 1: 400 / 20 pixels right of the centre";
    // Halfway between the ticks at 220 and 240 and in the same row, 3 pixels above the axis: white
    // here shows that the black at 220 is a tick and not a thick axis.
    EXPECT_EQ(QColor(p.pixel(230, 197)), QColor(Qt::white));
    EXPECT_TRUE(rig.colourNear(-5, -5, Qt::red));
}

TEST(FunctionPlotter, CoefficientsAreAskedWithOneOneEveryTime) {
    struct Case {
        const char* answer;
        double a, b;
        // The fields as typed, joined by a comma and not repaired: "0.5" leaves an empty second
        // field, and "x" stays although a counts as 1.
        const char* remembered;
    };
    const Case cases[] = {
        {"2,-1", 2, -1, "2,-1"},
        {"0.5", 0.5, 1, "0.5,"}, // a missing b counts as 1
        {"x,3", 1, 3, "x,3"},    // an unreadable field counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        PlotRig rig;
        // Queued first, because the dialog is asked inside plotFunction.
        rig.dialogs.addAnswer(QString::fromLatin1(c.answer));
        ASSERT_EQ(rig.plotter.plotFunction(QStringLiteral("<fun,0,5,a*x+b>")), Outcome::Drawn);
        ASSERT_EQ(rig.dialogs.records().size(), 1u);
        EXPECT_EQ(rig.dialogs.records()[0].caption, QStringLiteral("Koeffizienten a,b"));
        EXPECT_EQ(rig.dialogs.records()[0].text, QStringLiteral("1,1"));
        EXPECT_DOUBLE_EQ(rig.plotter.a(), c.a);
        EXPECT_DOUBLE_EQ(rig.plotter.b(), c.b);
        EXPECT_EQ(rig.plotter.lastCoefficients(), QString::fromLatin1(c.remembered));
        // The three cases give 2*2-1 = 3, 0.5*2+1 = 2 and 1*2+3 = 5. The last equals r and so lies
        // on the top edge.
        EXPECT_TRUE(rig.colourNear(2, c.a * 2 + c.b, Qt::red));

        // Mode 1 keeps the diagram but must ask for the coefficients again.
        rig.dialogs.addAnswer(QStringLiteral("3,3"));
        rig.plotter.plotFunction(QStringLiteral("<fun,1,5,a*x+b>"));
        EXPECT_EQ(rig.dialogs.records().back().text, QStringLiteral("1,1")) << "the default is 1,1 again";
    }
}

TEST(FunctionPlotter, WrongLinesAreRefusedOrIgnored) {
    struct Case {
        const char* line;
        bool panelPage;
        Outcome outcome;
    };
    // A drawable line has four fields. A wrong count or keyword brings the message unless the page
    // is a panel page, while a bad mode or r is passed over. 1 and 101 are the nearest whole
    // numbers outside the accepted range of 2 to 100.
    const Case cases[] = {
        {"<fun,0,5>", false, Outcome::WrongParameters},
        {"kein Plot hier", false, Outcome::WrongParameters}, // "?" has one field
        {"<fun,0,5,x,1>", true, Outcome::Ignored},           // a panel page stays silent
        {"<fun,0,1,x>", false, Outcome::Ignored},            // r below 2
        {"<fun,0,101,x>", false, Outcome::Ignored},          // r above 100
        {"<fun,2,5,x>", false, Outcome::Ignored},            // no such mode
        {"<FUN,0,5,x>", false, Outcome::WrongParameters},    // upper case is not "fun"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A rig for each line, so an active plotter or a message can only come from that line.
        PlotRig rig;
        EXPECT_EQ(rig.plotter.plotFunction(QString::fromLatin1(c.line), c.panelPage), c.outcome);
        EXPECT_FALSE(rig.plotter.plotterActive());
        EXPECT_EQ(rig.dialogs.messages(), c.outcome == Outcome::WrongParameters
                                              ? QStringList{QStringLiteral("Falsche Parameter !")}
                                              : QStringList{});
    }
}

TEST(GraphicCoordinates, RightClickTellsTheWorldPoint) {
    struct Case {
        double r;
        int w, h, px, py;
        const char* text;
    };
    // Both axes run from -r to r whatever the shape of the picture. In the third case x = 300 * 10
    // / 400 - 5 = 2.50 and y = 5 - 75 * 10 / 300 = 2.50. In the fourth, 541 is one past the last
    // pixel and gives exactly r.
    const Case cases[] = {
        {10, 400, 400, 200, 200, "0.00 / 0.00"},
        {10, 400, 400, 0, 0, "-10.00 / 10.00"},
        {5, 400, 300, 300, 75, "2.50 / 2.50"},
        {10, 541, 541, 541, 541, "10.00 / -10.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphicCoordinateText(c.r, c.w, c.h, c.px, c.py), QString::fromLatin1(c.text));
}

} // namespace
