// KOR ... MLD through the real dispatcher, checked by pixels at computed
// places of a 561-pixel picture (b = 10: the origin at (280, 280), one unit
// 28.05 pixels).

#include "picturerig.h"
#include "support/headlessapp.h"

#include <gtest/gtest.h>

namespace {

using namespace drawingtest;

TEST(CoordinateSystem, FrameAxesAndUnitTick) {
    PictureRig rig;
    rig.run({QStringLiteral("KOR(10,1)")});
    // The positions below are computed for a side of 561, so on another size the test stops here
    // instead of reporting a row of wrong pixels.
    ASSERT_EQ(rig.side(), 561);
    // The frame covers pixels 0 .. 560 on every side: all four sides show.
    for (QPoint p : {QPoint(0, 100), QPoint(560, 100), QPoint(100, 0), QPoint(100, 560)})
        EXPECT_EQ(rig.at(p.x(), p.y()), kBlack) << p.x() << "," << p.y();
    EXPECT_EQ(rig.at(559, 100), kWhite);
    EXPECT_EQ(rig.at(100, 559), kWhite);
    // Axes through (W div 2, H div 2).
    EXPECT_EQ(rig.at(280, 100), kBlue);
    EXPECT_EQ(rig.at(100, 280), kBlue);
    EXPECT_EQ(rig.at(281, 100), kWhite);
    // The tick of x = 1 at cx + W div 20 = 308, from cy - 3 up to (not including) cy + 3.
    for (int y = 277; y <= 282; ++y)
        EXPECT_EQ(rig.at(308, y), kBlue) << y;
    EXPECT_EQ(rig.at(308, 276), kWhite);
    EXPECT_EQ(rig.at(309, 277), kWhite);
    EXPECT_TRUE(rig.area.panel3Visible);
    // The show's copy got the same picture.
    EXPECT_EQ(rig.surface().showGraphic(), rig.area.image1);
}

TEST(CoordinateSystem, ModesAndHalfWidths) {
    struct Case {
        const char* line;
        int halfWidth;
        QRgb axis;  // (280, 100): the y axis
        QRgb frame; // (0, 100)
    };
    const Case cases[] = {
        {"KOR(10,0)", 10, kWhite, kBlack}, {"KOR(10,0.5)", 10, kWhite, kWhite},
        {"KOR(0,1)", 10, kBlue, kBlack},   {"KOR(0.4,1)", 10, kBlue, kBlack},
        {"KOR(-5,1)", 5, kBlue, kBlack},   {"KOR(2.5,1)", 2, kBlue, kBlack},
        {"RAS(4,0)", 4, kBlack, kBlack}, // RAS keeps the axes drawn before
    };
    for (const Case& c : cases) {
        PictureRig rig;
        rig.run({QStringLiteral("KOR(7,1)"), QString::fromLatin1(c.line)});
        EXPECT_EQ(rig.surface().state().halfWidth, c.halfWidth) << c.line;
        EXPECT_EQ(rig.at(0, 100), c.frame) << c.line;
        const QRgb axis = rig.at(280, 100);
        // kBlack is a marker here and no expected pixel colour: in the RAS row the blue left by
        // KOR(7,1) must still be there.
        if (c.axis == kBlack)
            EXPECT_EQ(axis, kBlue) << c.line << ": not cleared";
        else
            EXPECT_EQ(axis, c.axis) << c.line;
        EXPECT_FALSE(rig.state.scriptErrorFlag) << c.line;
    }
}

// The 5 from KOR(5,1) differs from the 10 in the bad lines, so a command that stored its
// half-width before checking the rest would show.
TEST(CoordinateSystem, BadArgumentsChangeNothingEvenInAScript) {
    for (const char* line : {"KOR(10,3)", "KOR(10)", "KOR(10,-1)", "RAS(1,2,3)", "KOR(h,1)"}) {
        PictureRig rig;
        rig.run({QStringLiteral("KOR(5,1)")});
        // 1e30 is far beyond a 64-bit integer, about 9.2e18, so h can be no half-width although
        // the count of arguments is right.
        rig.variables.set('h', 1e30);
        rig.scriptLine(QString::fromLatin1(line));
        EXPECT_TRUE(rig.state.scriptErrorFlag) << line;
        EXPECT_EQ(rig.surface().state().halfWidth, 5) << line;
        EXPECT_EQ(rig.at(280, 100), kBlue) << line << ": the picture was not touched";
    }
}

// A half-width of 7 spreads 14 units over 561 pixels, and the grid step for 7 is 2. Counting
// starts at the left edge, x = -7, so l = 2 is x = -5 at Round(80.14) = 80, and the axis x = 0
// falls on the odd l = 7.
TEST(CoordinateSystem, GridOfSevenHasLinesAtEverySecondUnit) {
    PictureRig rig;
    rig.run({QStringLiteral("KOR(7,2)")});
    const QImage& p = rig.area.image1;
    const QRect column(0, 5, 1, 551);
    const QRect row(5, 0, 551, 1);
    // l = 0, 2, ..., 14 at X = Round(l * 561 / 14); the odd l have no line.
    for (int l = 2; l <= 12; l += 2) {
        const int at = int(std::nearbyint(l * 561.0 / 14));
        EXPECT_GT(countColour(p, column.translated(at, 0), kBlue), 200) << "vertical line l = " << l;
        EXPECT_GT(countColour(p, row.translated(0, at), kBlue), 200) << "horizontal line l = " << l;
    }
    for (int l = 1; l <= 13; l += 2) {
        const int at = int(std::nearbyint(l * 561.0 / 14));
        // 7 * 561 / 14 = 280.5 goes to the even 280, the same pixel as 561 div 2, so the blue
        // counted here would be the axis.
        if (at == 280) continue; // l = 7 is where the axes lie
        // A column between two grid lines still crosses the horizontal ones and the x axis, so a
        // few blue pixels are expected.
        EXPECT_LT(countColour(p, column.translated(at, 0), kBlue), 20) << "no line at l = " << l;
    }
    // The axes are solid, the frame three pixels wide.
    EXPECT_GT(countColour(p, QRect(280, 3, 1, 555), kBlue), 550);
    EXPECT_EQ(rig.at(0, 100), kBlack);
    EXPECT_EQ(rig.at(1, 100), kBlack);
    EXPECT_EQ(rig.at(560, 100), kBlack);
    EXPECT_EQ(rig.at(559, 100), kBlack);
    // The number -7 stands beside the first vertical line.
    EXPECT_GT(countColour(p, QRect(0, 281, 30, 20), kBlack), 5);
}

// The lines work in order: PFA(2) turns the marks red before A is set, PFA(-1) hides them before B
// is. B would be marked at pixel (140, 421), from 280.5 - 140.25 and 280.5 + 140.25, inside the
// rectangle that must hold no red.
TEST(PointMarks, CrossInPointColourAndHiddenPoints) {
    PictureRig rig;
    rig.run({QStringLiteral("KOR(10,1)"), QStringLiteral("PFA(2)"), QStringLiteral("A(2,3)"),
             QStringLiteral("PFA(-1)"), QStringLiteral("B(-5,-5)")});
    // A at (Round(336.6), Round(196.35)) = (337, 196): a cross reaching 3 pixels out.
    for (QPoint p : {QPoint(335, 196), QPoint(339, 196), QPoint(337, 194), QPoint(337, 198)}) {
        EXPECT_EQ(rig.at(p.x(), p.y()), kRed) << p.x() << "," << p.y();
        EXPECT_EQ(rig.showAt(p.x(), p.y()), kRed) << "the show's copy, " << p.x() << "," << p.y();
    }
    EXPECT_EQ(rig.at(337, 190), kWhite);
    EXPECT_EQ(rig.at(330, 196), kWhite);
    // The label "A" starts at the point and goes right and down.
    EXPECT_GT(countColour(rig.area.image1, QRect(338, 197, 14, 18), kRed), 5);
    // B is stored but not marked.
    EXPECT_EQ(countColour(rig.area.image1, QRect(130, 410, 30, 30), kRed), 0);
    EXPECT_EQ(rig.state.points.plane(u'B').x, -5.0);
    // The pen went back to PenWidth and PenColour after the mark.
    EXPECT_EQ(rig.surface().pictureCanvas().penWidth, 1);
    EXPECT_EQ(rig.surface().pictureCanvas().penColour, QColor(Qt::black));
}

TEST(PointMarks, PntWritesThePointAndMarksIt) {
    PictureRig rig;
    // PNT prints two decimals, so 3.944 appears as 3.94 and 3.636 as 3.64. The mark is looked for
    // at the pixel of the unrounded point, (391, 179), two pixels to the right on the arm of the
    // cross.
    rig.run({QStringLiteral("KOR(10,0)"), QStringLiteral("S(3.944,3.636)"), QStringLiteral("PNT(S)")});
    EXPECT_TRUE(rig.area.richEdit1.lines().contains(QStringLiteral("    = S(3.94,3.64)")));
    const QPoint p = rig.surface().worldToPixel(3.944, 3.636);
    EXPECT_EQ(rig.at(p.x() + 2, p.y()), kBlack);
}

// PFL draws with an inverting pen, so the same arrow over itself gives back the old pixels,
// whatever its width, colour or direction in these cases.
TEST(Arrow, DrawnTwiceLeavesThePictureAsBefore) {
    for (const char* arrow : {"PFL(A,B,1,2)", "PFL(A,B,5,4)", "PFL(A,B,d,9)", "PFL(B,A,g,1)"}) {
        PictureRig rig;
        const QString pfl = QString::fromLatin1(arrow);
        rig.run({QStringLiteral("KOR(10,2)"), QStringLiteral("A(-5,-3)"), QStringLiteral("B(6,4)"),
                 QStringLiteral("d=3"), QStringLiteral("g=10^9"), QStringLiteral("SCS(0)"), pfl});
        // SCS(0) runs just before the arrow, so the store holds the picture without it. Both
        // images are taken now because the next run overwrites them.
        const QImage before = rig.surface().store();
        const QImage once = rig.area.image1.copy();
        // A is pixel (140, 365) and B is (449, 168); their middle (294.5, 266.5) puts (294, 266)
        // on the shaft.
        EXPECT_NE(once.pixel(294, 266), before.pixel(294, 266)) << arrow << ": the shaft crosses (0.5, 0.5)";
        EXPECT_FALSE(rig.state.scriptErrorFlag) << arrow;
        // The second arrow within the same script run.
        rig.run({QStringLiteral("KOR(10,2)"), QStringLiteral("A(-5,-3)"), QStringLiteral("B(6,4)"),
                 QStringLiteral("d=3"), QStringLiteral("g=10^9"), QStringLiteral("SCS(0)"), pfl, pfl});
        EXPECT_EQ(rig.area.image1, rig.surface().store()) << arrow;
        // The command must put back pen width and drawing mode, or whatever is drawn next would be
        // too wide or inverted.
        EXPECT_EQ(rig.surface().pictureCanvas().penWidth, 1) << arrow;
        EXPECT_FALSE(rig.surface().pictureCanvas().notXor) << arrow;
    }
}

// A closed black square from pixel 100 to 199; (-4.6, 4.6) maps to (151, 151) inside it.
void drawSquare(PictureRig& rig) {
    // KOR comes first because it clears the picture; mode 0 draws no axes that could stop or
    // colour a fill.
    rig.step(QStringLiteral("KOR(10,0)"));
    rig.surface().setPen(1, Qt::black);
    rig.surface().rectangle(100, 100, 200, 200);
}

TEST(Fill, FillsTheClosedRegionUpToTheBorderColour) {
    PictureRig rig;
    drawSquare(rig);
    // The third argument names the border colour, 1 for black, and the fourth the fill colour, 4
    // for blue. The fill spreads over whatever is not black, so the outline of the square stops
    // it.
    rig.step(QStringLiteral("FIL(-4.6,4.6,1,4)"));
    EXPECT_EQ(rig.at(101, 101), kBlue);
    EXPECT_EQ(rig.at(198, 198), kBlue);
    EXPECT_EQ(rig.at(100, 150), kBlack);
    EXPECT_EQ(rig.at(199, 150), kBlack);
    EXPECT_EQ(rig.at(200, 150), kWhite);
    EXPECT_EQ(rig.at(99, 150), kWhite);
    EXPECT_EQ(rig.showAt(150, 150), kBlue);
    // Three numbers in place of one give the colour as red, green and blue. This fill starts on
    // blue and replaces it, as blue is not the border colour.
    rig.step(QStringLiteral("FIL(-4.6,4.6,1,250,200,200)"));
    // qRgb sets the alpha byte, which at() masks out, so the mask is needed on this side too.
    EXPECT_EQ(rig.at(150, 150), qRgb(250, 200, 200) & 0xffffff);
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());
}

TEST(Fill, BadArgumentsAndSeedsFillNothing) {
    struct Case {
        const char* line;
        // True where FIL refuses its arguments and shows one message; false where the seed is off
        // the picture or on the border, and the line ends silently.
        bool reported;
    };
    const Case cases[] = {
        {"FIL(-4.6,4.6,9,4)", true},    {"FIL(-4.6,4.6,1,300,0,0)", true}, {"FIL(-4.6,4.6,1,4,5,6,7)", true},
        {"FIL(-4.6,4.6,-1,4)", true},   {"FIL(-4.6,4.6,1)", true},         {"FIL(-4.6,x,1,4)", false},
        {"FIL(f,4.6,1,4)", false},      // seed far outside
        {"FIL(-6.435,4.6,1,4)", false}, // seed on the border (pixel 100)
    };
    for (const Case& c : cases) {
        PictureRig rig;
        drawSquare(rig);
        // y = 100 maps to 280.5 - 2805, far above the picture. The seed x = -6.435 in the last
        // case gives 280.5 - 180.5 = 100, the left side of the square.
        rig.variables.set('x', 100);
        rig.variables.set('f', 1e300);
        rig.step(QString::fromLatin1(c.line));
        EXPECT_EQ(rig.at(150, 150), kWhite) << c.line;
        EXPECT_EQ(rig.at(300, 300), kWhite) << c.line;
        EXPECT_EQ(rig.dialogs.messages().size(), c.reported ? 1 : 0) << c.line;
    }
}

// 100.4 passes as 100 and 3.4 as colour 3, green, so rounding comes before the range check, while
// 101 fails. Colour -1 hides the pen but keeps its last colour.
TEST(PenAndPointColour, RangesAndInvisiblePen) {
    PictureRig rig;
    rig.step(QStringLiteral("PEN(3,2)"));
    EXPECT_EQ(rig.surface().state().penWidth, 3);
    EXPECT_EQ(rig.surface().state().penColour, QColor(255, 0, 0));
    rig.step(QStringLiteral("PEN(2,-1)"));
    EXPECT_EQ(rig.surface().state().penWidth, 2);
    EXPECT_EQ(rig.surface().state().penColour, QColor(255, 0, 0)) << "-1 keeps the colour";
    EXPECT_FALSE(rig.surface().pictureCanvas().penVisible);
    rig.surface().line({10, 10}, {100, 10});
    EXPECT_EQ(rig.at(50, 10), kWhite) << "an invisible pen draws nothing";
    rig.step(QStringLiteral("PEN(100.4,3.4)"));
    EXPECT_EQ(rig.surface().state().penWidth, 100);
    EXPECT_EQ(rig.surface().state().penColour, QColor(0, 128, 0));
    EXPECT_TRUE(rig.surface().pictureCanvas().penVisible);
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());

    // Most of the bad numbers lie just outside the limits, such as widths 0 and 101; the rest are
    // wrong counts. The messages are cleared each time so that exactly one can be expected per
    // line.
    for (const char* bad :
         {"PEN(0,1)", "PEN(101,1)", "PEN(1,9)", "PEN(1,-2)", "PEN(1)", "PFA(9)", "PFA(-1.5)", "PFA(1,2)"}) {
        rig.dialogs.clear();
        rig.step(QString::fromLatin1(bad));
        EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral(" Auswertungsfehler ! ")}) << bad;
    }
    // Still 100: the refused lines with width 1 changed nothing.
    EXPECT_EQ(rig.surface().state().penWidth, 100);
    rig.step(QStringLiteral("PFA(-1)"));
    EXPECT_TRUE(rig.surface().state().pointsHidden);
    rig.step(QStringLiteral("PFA(4)"));
    EXPECT_FALSE(rig.surface().state().pointsHidden);
    EXPECT_EQ(rig.surface().state().pointColour, QColor(0, 0, 255));
    EXPECT_EQ(rig.surface().pictureCanvas().fontColour, QColor(0, 0, 255));
}

TEST(ClearAndStore, ClrModesAndTheStoredPicture) {
    PictureRig rig;
    rig.run({QStringLiteral("KOR(10,1)"), QStringLiteral("a=5")});
    rig.variables.set('a', 5);
    rig.scriptLine(QStringLiteral("KOR(1,9)"));
    ASSERT_TRUE(rig.state.scriptErrorFlag);
    // The flag is still set from the refused mode 9 when CLR is evaluated, so CLR has to work in
    // spite of it.
    rig.scriptLine(QStringLiteral("CLR(2)"));
    EXPECT_FALSE(rig.state.scriptErrorFlag) << "CLR resets the flag";
    EXPECT_EQ(rig.variables.get('a'), 5.0);
    EXPECT_EQ(rig.at(280, 100), kBlue);

    rig.run({QStringLiteral("KOR(10,1)"), QStringLiteral("a=5"), QStringLiteral("CLR(1)")});
    EXPECT_EQ(rig.variables.get('a'), 0.0);
    EXPECT_EQ(rig.at(280, 100), kBlue) << "CLR(1) keeps the picture";

    // SCS must stand before CLR(0): it stores the picture with the axes, which the separate run
    // below brings back. The store therefore outlives both the clearing and the start of a new
    // script.
    rig.run({QStringLiteral("KOR(10,1)"), QStringLiteral("a=5"), QStringLiteral("SCS(0)"),
             QStringLiteral("CLR(0)")});
    EXPECT_EQ(rig.variables.get('a'), 0.0);
    EXPECT_EQ(rig.at(280, 100), kWhite);
    EXPECT_EQ(rig.at(0, 100), kBlack) << "white area with a black frame";
    EXPECT_EQ(rig.surface().showGraphic(), rig.area.image1);

    rig.run({QStringLiteral("SCR(0)")});
    EXPECT_EQ(rig.at(280, 100), kBlue) << "SCR brings back what SCS stored";
}

// The hint appears though pag(0) stands in a comment and in small letters. Mode 0 draws no axes,
// so blue in the lower right corner can come from the hint alone.
TEST(ClearAndStore, PageBackHintWhenTheScriptGoesBack) {
    PictureRig rig;
    rig.run({QStringLiteral("KOR(10,0)"), QStringLiteral("// pag(0) further down")});
    const QRect corner(460, 520, 99, 39);
    EXPECT_GT(countColour(rig.area.image1, corner, kBlue), 20);
    rig.run({QStringLiteral("KOR(10,0)")});
    EXPECT_EQ(countColour(rig.area.image1, corner, kBlue), 0);
}

TEST(SymbolHint, MldShowsItsMessageWhateverTheArgument) {
    PictureRig rig;
    rig.step(QStringLiteral("MLD(7)"));
    EXPECT_EQ(
        rig.dialogs.messages(),
        QStringList{QStringLiteral("Wenn keine Anzeige von Mathematiksymbolen,\ndann den Zeichensatz "
                                   "\"linedraw.ttf\" nach  \nC:\\WINDOWS\\FONT kopieren und installieren.")});
}

TEST(BadInput, FarCoordinatesHugeWidthsAndSizesStayHarmless) {
    PictureRig rig;
    // The order matters: TXG(g) asks for a size of 10^9 before TXT draws, and TXG(-g) for a hugely
    // negative one before TXZ. PFL gets one end 10^300 units out together with the widths 10^12
    // and -5.
    rig.run({QStringLiteral("f=10^300"), QStringLiteral("w=10^12"), QStringLiteral("g=10^9"),
             QStringLiteral("KOR(10,1)"), QStringLiteral("A(f,-f)"), QStringLiteral("B(1,1)"),
             QStringLiteral("PFL(A,B,w,2)"), QStringLiteral("PFL(A,B,-5,2)"), QStringLiteral("TXG(g)"),
             QStringLiteral("TXT(f,-f,fern)"), QStringLiteral("TXG(-g)"), QStringLiteral("TXZ(1,klein)"),
             QStringLiteral("FIL(f,0,1,4)"), QStringLiteral("C(0,0)")});
    EXPECT_EQ(rig.state.points.plane(u'C').y, 0.0) << "the run went on to its end";
    rig.variables.set('h', 1e300);
    // scriptLine is used because the end of a run would clear the flag again.
    rig.scriptLine(QStringLiteral("KOR(h,1)"));
    EXPECT_TRUE(rig.state.scriptErrorFlag) << "a half-width that is no integer ends KOR";
    EXPECT_EQ(rig.surface().state().halfWidth, 10);
}

} // namespace

namespace {

// The primitives the command families draw with keep the Windows rules.
TEST(Primitives, WindowsBoundsForLinesBoxesAndArcs) {
    PictureRig rig;
    quadrix::DrawingSurface& s = rig.surface();
    s.setPen(1, Qt::black);
    s.line({10, 10}, {20, 10});
    EXPECT_EQ(rig.at(10, 10), kBlack);
    EXPECT_EQ(rig.at(19, 10), kBlack);
    EXPECT_EQ(rig.at(20, 10), kWhite) << "a line leaves out its end pixel";
    // The pixel (20, 10) has to be checked before this call, because lineTo starts there and
    // paints it. It then covers y = 10 to 29.
    s.lineTo({20, 30});
    EXPECT_EQ(rig.at(20, 29), kBlack) << "lineTo goes on from the pen position";
    EXPECT_EQ(rig.at(20, 30), kWhite);

    s.ellipse(100, 100, 200, 200);
    EXPECT_EQ(inkBox(rig.area.image1, QRect(90, 90, 120, 120)), QRect(100, 100, 100, 100))
        << "the box covers 100 .. 199";

    // A quarter arc counter-clockwise from the right (3 o'clock) to the top.
    PictureRig arc;
    arc.surface().setPen(1, Qt::black);
    // The centre is (350, 350), so the quarter lies in x 350 to 399 and y 300 to 350, and the
    // checks allow about two pixels. Drawn clockwise it would be the other three quarters, with a
    // left bound near 300.
    arc.surface().arc(300, 300, 400, 400, {400, 350}, {350, 300});
    const QRect quarter = inkBox(arc.area.image1, arc.area.image1.rect());
    EXPECT_GE(quarter.left(), 348);
    EXPECT_LE(quarter.bottom(), 352);
    EXPECT_GE(quarter.right(), 397);
    EXPECT_LE(quarter.top(), 302);

    // Text is placed by the top-left corner of its cell.
    PictureRig text;
    text.surface().textOut({200, 200}, QStringLiteral("T"));
    const QRect t = inkBox(text.area.image1, text.area.image1.rect());
    // If nothing were drawn, the null box with left 0 would fail here.
    EXPECT_GE(t.left(), 200);
    EXPECT_GE(t.top(), 200);
    EXPECT_LT(t.top(), 200 + text.surface().textExtent(QStringLiteral("T")).height() / 2);
}

} // namespace

namespace {

TEST(ScriptStart, ResetsTheDrawingStateButKeepsThePicture) {
    PictureRig rig(768); // bold is allowed below 801 pixels and asked for below 1024
    rig.run({QStringLiteral("KOR(4,1)"), QStringLiteral("PEN(5,2)"), QStringLiteral("PFA(3)"),
             QStringLiteral("TXR(1)"), QStringLiteral("FIL(0,0,1,250,0,0)"), QStringLiteral("TXF(0)")});
    const quadrix::DrawingState& st = rig.surface().state();
    // The values must still be there after the first run, which shows that the start of the next
    // script resets them and not the end of this one.
    ASSERT_EQ(st.penWidth, 5);
    // The script holds nothing but a comment, so the changes below come from starting it; st
    // refers to the live state and shows them.
    rig.run({QStringLiteral("// nothing drawn")});
    EXPECT_EQ(st.halfWidth, 10);
    EXPECT_EQ(st.penWidth, 1);
    EXPECT_EQ(st.penColour, QColor(Qt::black));
    EXPECT_EQ(st.pointColour, QColor(Qt::black));
    EXPECT_FALSE(st.textBoxMode);
    EXPECT_EQ(st.fillColour, QColor(Qt::black));
    EXPECT_EQ(st.fillBorderColour, QColor(Qt::white));
    EXPECT_TRUE(st.boldRequested);
    EXPECT_TRUE(rig.surface().pictureCanvas().fontBold);
    EXPECT_EQ(rig.surface().showCanvas().penWidth, 1) << "the show's copy takes font, pen and brush";
    EXPECT_TRUE(rig.surface().showCanvas().fontBold);
    // FIL began on the crossing of the axes and ran over their blue up to the black frame, so this
    // axis pixel has the fill colour 250, 0, 0.
    EXPECT_EQ(rig.at(280, 100), 0xfa0000u) << "the picture itself stays";
}

} // namespace

namespace {

TEST(Surface, ACopiedWorkAreaDrawsOnItsOwnPicture) {
    headless::guiApplication();
    // The area lives on the heap so that it can be destroyed before its copy is used; a surface
    // still tied to the first area would then point at nothing.
    auto area =
        std::make_unique<quadrix::WorkArea>(quadrix::WorkArea::create(platform::ScreenInfo::of(1024, 837)));
    quadrix::DrawingSurface::of(*area).state().penWidth = 7;
    quadrix::WorkArea copy = *area;
    area.reset(); // the surface's first work area is gone
    quadrix::DrawingSurface& surface = quadrix::DrawingSurface::of(copy);
    EXPECT_EQ(&surface.workArea(), &copy);
    EXPECT_EQ(surface.state().penWidth, 7) << "the state goes along";
    surface.setPen(1, Qt::black);
    surface.line({10, 10}, {20, 10});
    EXPECT_EQ(copy.image1.pixel(15, 10) & 0xffffff, 0u);
    // The world point (0, 0) is pixel (280, 280), and two pixels to the right lies the arm of its
    // mark.
    copy.drawPoint(u'A', 0, 0); // the hooks reach the copy's surface too
    EXPECT_EQ(copy.image1.pixel(282, 280) & 0xffffff, 0u);
}

} // namespace
