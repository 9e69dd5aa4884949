// TXN ... WIB: where the texts land (the 25-line grid, points, labels), the
// text box, and the font state the commands leave behind.

#include "picturerig.h"

#include <gtest/gtest.h>

namespace {

using namespace drawingtest;

QRect ink(PictureRig& rig) {
    return inkBox(rig.area.image1, rig.area.image1.rect());
}

// Draws the line alone on a fresh white picture, so the box is that of its text. Texts are
// compared through these boxes and not pixel by pixel.
QRect inkOfLine(const QString& line, int screenHeight = 837) {
    PictureRig rig(screenHeight);
    rig.step(line);
    return ink(rig);
}

TEST(TextLines, LineGridPositions) {
    // Line n starts at x = 561 div 46 + 10 = 22, y = (561 div 26) * n - 2 = 21 n - 2.
    const QRect third = inkOfLine(QStringLiteral("TXZ(3,H)"));
    // Without ink the comparisons with translated boxes below would mean nothing.
    ASSERT_FALSE(third.isNull());
    EXPECT_GE(third.left(), 22);
    EXPECT_LE(third.left(), 25);
    EXPECT_GE(third.top(), 61);
    EXPECT_LE(third.top(), 61 + 8) << "the cell's top is at y = 61, the capital a little below";
    EXPECT_EQ(inkOfLine(QStringLiteral("TXZ(4,H)")), third.translated(0, 21));
    EXPECT_EQ(inkOfLine(QStringLiteral("TXZ(25,H)")), third.translated(0, 22 * 21));
    // Lines outside 1..25 and numbers that are no whole number write on line 1.
    const QRect first = third.translated(0, -2 * 21);
    for (const char* line : {"TXZ(0,H)", "TXZ(30,H)", "TXZ(2.5,H)", "TXZ(,H)", "TXV(x,H)"})
        EXPECT_EQ(inkOfLine(QString::fromLatin1(line)), first) << line;
    // A variable names the line.
    PictureRig rig;
    rig.variables.set('n', 4);
    rig.step(QStringLiteral("TXZ(n,H)"));
    EXPECT_EQ(ink(rig), third.translated(0, 21));
    // On a 724-pixel picture the lines are 27 pixels apart.
    EXPECT_EQ(inkOfLine(QStringLiteral("TXZ(2,H)"), 1080).top() + 27,
              inkOfLine(QStringLiteral("TXZ(3,H)"), 1080).top());
}

TEST(TextLines, TextsAsTypedFormulaTextsPlaceholdersAndErrors) {
    PictureRig rig;
    rig.step(QStringLiteral("TXZ(3, Hallo  Welt)"));
    EXPECT_EQ(rig.area.richEdit1.line(0), QStringLiteral("TXZ(3, Hallo  Welt)"))
        << "the line keeps its blanks";
    EXPECT_EQ(ink(rig), inkOfLine(QStringLiteral("TXZ(3, Hallo  Welt)")));
    // Capitals are wider, so a changed case would show in the box.
    EXPECT_NE(ink(rig), inkOfLine(QStringLiteral("TXZ(3,HALLO WELT)"))) << "the case is kept";

    PictureRig formula;
    formula.state.funtex1 = QStringLiteral("x^2-1");
    // The name funtex1 given as the text stands for the formula kept in the session, drawn with "y
    // = " before it.
    formula.step(QStringLiteral("TXZ(2,funtex1)"));
    EXPECT_EQ(ink(formula), inkOfLine(QStringLiteral("TXZ(2,y = x^2-1)")));

    PictureRig values;
    values.variables.set('p', 2.5);
    values.state.points.setPlane(u'A', {1, -2});
    // <p> becomes the value with two decimals, 2.5 as 2.50, and [A] the point with its
    // coordinates, so the result must match the same text typed out in TXZ.
    values.step(QStringLiteral("TXV(24,Ergebnis: <p>% [A])"));
    EXPECT_EQ(ink(values), inkOfLine(QStringLiteral("TXZ(24,Ergebnis: 2.50% A(1/-2))")));

    for (const char* bad : {"TXZ(3)", "TXV(Hallo)", "TXZ(,)"}) {
        PictureRig r;
        r.step(QString::fromLatin1(bad));
        EXPECT_EQ(r.dialogs.messages(), QStringList{QStringLiteral(" Auswertungsfehler ! ")}) << bad;
        EXPECT_TRUE(ink(r).isNull()) << bad;
    }
}

TEST(TextAtPoints, TxtLibAndWibPlaceTheirTexts) {
    PictureRig rig;
    rig.step(QStringLiteral("PFA(2)"));
    rig.step(QStringLiteral("TXT(2,3,punkt_\"a)"));
    // (2, 3) is pixel (337, 196); the text goes right and down from there in PointColour.
    const QRect text = inkBox(rig.area.image1, rig.area.image1.rect());
    EXPECT_GE(text.left(), 337);
    EXPECT_LE(text.left(), 340);
    EXPECT_GE(text.top(), 196);
    EXPECT_GT(countColour(rig.area.image1, text, kRed), 10);
    EXPECT_GT(countColour(rig.surface().showGraphic(), text, kRed), 10);
    EXPECT_EQ(countColour(rig.area.image1, text, kRed) + countColour(rig.area.image1, text, kWhite),
              text.width() * text.height())
        << "the glyphs are whole pixels of PointColour, no shades";
    EXPECT_EQ(rig.area.richEdit1.line(0), QStringLiteral("TXT(2,3,punkt_\"a)"));

    // LIB: the midpoint of AB in PenColour.
    PictureRig label;
    label.state.points.setPlane(u'A', {0, 0});
    label.state.points.setPlane(u'B', {4, 6});
    // LIB takes this blue from the pen, while TXT above took its red from PFA. The midpoint is ((0
    // + 4) / 2, (0 + 6) / 2) = (2, 3), pixel (337, 196).
    label.step(QStringLiteral("PEN(1,4)"));
    label.step(QStringLiteral("LIB(A,B,seite_c)"));
    const QRect lib = ink(label);
    EXPECT_GE(lib.left(), 336); // (2, 3) again
    EXPECT_LE(lib.left(), 340);
    EXPECT_GT(countColour(label.area.image1, lib, kBlue), 10);

    // WIB with A = (1,0), B = (0,0), C = (0,1): alpha at the pixel of (1, 1), 5 left and 10 up.
    PictureRig angle;
    angle.state.points.setPlane(u'A', {1, 0});
    angle.state.points.setPlane(u'C', {0, 1});
    // B is not set here, so the test counts on it lying at the origin. The distance 1 puts the
    // label at (1, 1), the sum of the two arm directions, and not one unit away from the vertex at
    // (0.71, 0.71).
    angle.step(QStringLiteral("WIB(A,B,C,1,a)"));
    PictureRig alpha;
    // The pixel of (1, 1) is (309, 252), rounded from 308.55 and 252.45, so the text starts at
    // (304, 242).
    alpha.surface().textOut(alpha.surface().worldToPixel(1, 1) - QPoint(5, 10), QString::fromUtf8("α"));
    // Two empty pictures would have equal boxes as well.
    ASSERT_FALSE(ink(alpha).isNull());
    EXPECT_EQ(ink(angle), ink(alpha));

    // A distance of 0 in WIB is refused just like a wrong count.
    for (const char* bad : {"TXT(2)", "LIB(A)", "WIB(A,B,C,0,a)", "WIB(A,B,a)"}) {
        PictureRig r;
        r.step(QString::fromLatin1(bad));
        EXPECT_EQ(r.dialogs.messages(), QStringList{QStringLiteral(" Auswertungsfehler ! ")}) << bad;
    }
    PictureRig degenerate; // A on the vertex: no direction, no label, no crash
    degenerate.step(QStringLiteral("WIB(B,B,C,1,a)"));
    EXPECT_TRUE(ink(degenerate).isNull());
}

TEST(TextAtPoints, NumbersStandForPointsInLibAndWib) {
    // Each numbered form draws what its named form draws; the label is the item after the points.
    const std::pair<const char*, const char*> forms[] = {
        {"LIB(A,B,oo)", "LIB(-4,2,0,6,oo)"},        {"LIB(A,B,oo)", "LIB(A,0,6,oo)"},
        {"LIB(A,B,3)", "LIB(-4,2,0,6,3)"},          {"LIB(A,B)", "LIB(-4,2,0,6)"},
        {"WIB(C,D,E,1,a)", "WIB(1,0,0,0,0,1,1,a)"}, {"WIB(C,D,E,1,a)", "WIB(C,0,0,0,1,1,a)"},
    };
    // A fresh rig for each line lets whole pictures be compared. D is not set and must lie at the
    // origin, as the 0,0 in the numbered forms says. The returned QImage shares its data by
    // reference counting and so outlives the rig.
    auto drawn = [](const char* line) {
        PictureRig rig;
        rig.state.points.setPlane(u'A', {-4, 2});
        rig.state.points.setPlane(u'B', {0, 6});
        rig.state.points.setPlane(u'C', {1, 0});
        rig.state.points.setPlane(u'E', {0, 1});
        rig.step(QString::fromLatin1(line));
        EXPECT_TRUE(rig.dialogs.messages().isEmpty()) << line;
        return rig.area.image1;
    };
    for (const auto& [named, numbered] : forms) {
        const QImage expected = drawn(named);
        // LIB(A,B) has no label and may draw nothing; the other forms must leave ink, or two empty
        // pictures would pass as equal. QByteArray compares the characters, where two const char*
        // would compare addresses.
        if (QByteArray(named) != "LIB(A,B)") {
            EXPECT_FALSE(inkBox(expected, expected.rect()).isNull()) << named;
        }
        EXPECT_EQ(drawn(numbered), expected) << numbered;
    }
    // Too few values, or a name that passes the points' count, is a wrong count.
    for (const char* bad : {"LIB(-4,2,0)", "LIB(1,A,B,x)", "WIB(1,0,0,0,0,a)", "WIB(1,0,0,0,0,1)"}) {
        PictureRig r;
        r.step(QString::fromLatin1(bad));
        EXPECT_EQ(r.dialogs.messages(), QStringList{QStringLiteral(" Auswertungsfehler ! ")}) << bad;
    }
}

TEST(TextBox, TxrDrawsTextsOnWhite) {
    for (const auto& [mode, boxed] : {std::pair{"TXR(1)", true}, {"TXR(x)", true}, {"TXR(0)", false}}) {
        PictureRig rig;
        // The border colour 2, red, does not occur in the picture, so the fill runs to the edges.
        rig.step(QStringLiteral("FIL(0,0,2,1)")); // the whole picture black
        ASSERT_EQ(rig.at(10, 10), kBlack);
        rig.step(QString::fromLatin1(mode));
        rig.step(QStringLiteral("TXT(0,0,wort)"));
        // The text starts at pixel (280, 280) on black ground and is black itself, so white in
        // this area can come only from the box.
        const int white = countColour(rig.area.image1, QRect(280, 280, 60, 30), kWhite);
        if (boxed)
            EXPECT_GT(white, 200) << mode;
        else
            EXPECT_EQ(white, 0) << mode;
    }
}

// A box would paint white over the axes and the frame under the labels. PAG(0) brings the hint on
// the frame into the comparison of the whole pictures.
TEST(TextBox, TheCoordinateSystemsLabelsAreNeverBoxed) {
    // The labels " 10 " and " 1 " sit on the y axis and on the x axis, "<F2=Back>" on the frame.
    const QStringList script = {QStringLiteral("PAG(0)"), QStringLiteral("KOR(10,1)")};
    PictureRig plain;
    plain.run(script);
    PictureRig boxed;
    // TXR(1) stands before KOR so that the box is on when the labels are drawn.
    boxed.run(QStringList{QStringLiteral("TXR(1)")} + script);
    EXPECT_EQ(boxed.area.image1, plain.area.image1);
    for (const char* grid : {"RAS(10,2)", "KOR(7,2)", "CLR(0)"}) {
        plain.run({QStringLiteral("PAG(0)"), QString::fromLatin1(grid)});
        // The start of a script turns the box off, so TXR(1) is needed again in each run.
        boxed.run({QStringLiteral("PAG(0)"), QStringLiteral("TXR(1)"), QString::fromLatin1(grid)});
        EXPECT_EQ(boxed.area.image1, plain.area.image1) << grid;
    }
}

TEST(TextFont, SizeAndBoldRules) {
    struct Case {
        int screenHeight;
        QStringList lines;
        int size;
        bool bold;
        const char* why;
    };
    const Case cases[] = {
        {837, {"TXG(3)"}, 15, false, "base 12 + 3"},
        {837, {"TXG(3)", "TXG(0)"}, 12, false, "back to the base size"},
        {1080, {"TXG(0)"}, 14, false, "large screen: 12 + 2, normal"},
        {768, {"TXG(-2)"}, 10, true, "smaller text is bold where bold is allowed"},
        {768, {"TXG(0)"}, 12, true, "the same at 0 below the large screen"},
        {768, {"TXF(1)", "TXG(2)"}, 14, true, "a larger size keeps the style"},
        {768, {"TXF(1)", "TXF(0)"}, 12, false, "TXF(0) normal"},
        {837, {"TXF(1)"}, 12, false, "bold is not allowed above 800 pixels"},
        {837, {"TXN(COURIER_NEW)"}, 12, true, "Courier New is bold in the work area's picture"},
        {768, {"TXF(1)", "TXN(ARIAL)"}, 12, true, "other fonts take the saved style"},
    };
    for (const Case& c : cases) {
        PictureRig rig(c.screenHeight);
        // At 768 a script start asks for bold. TXF(0) in front gives the cases a normal style to
        // begin with, so bold in a result comes from the case's own lines.
        rig.run(QStringList{QStringLiteral("TXF(0)")} + c.lines);
        EXPECT_EQ(rig.surface().pictureCanvas().fontSize, c.size) << c.why;
        EXPECT_EQ(rig.surface().pictureCanvas().fontBold, c.bold) << c.why;
        EXPECT_FALSE(rig.state.scriptErrorFlag) << c.why;
    }
    PictureRig rig;
    rig.step(QStringLiteral("TXN(COURIER_NEW)"));
    // The underscore in the typed name has become a blank.
    EXPECT_EQ(rig.surface().pictureCanvas().fontName, QStringLiteral("COURIER NEW"));
    EXPECT_FALSE(rig.surface().showCanvas().fontBold) << "only the work area's picture turns bold";
    rig.step(QStringLiteral("TXF(2)"));
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral(" Auswertungsfehler ! ")});
}

} // namespace
