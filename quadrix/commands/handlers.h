#pragma once
// The command routines, one per command name, grouped by family (one file per
// family in this folder). The registry maps the three-letter names to them.

#include "quadrix/commands/commandcontext.h"

namespace quadrix::commands {

using CommandHandler = void (*)(CommandContext&);

// arithmetic.cpp
void setDecimalPlaces(CommandContext& context);      // DEZ
void roundNumber(CommandContext& context);           // ROU
void cutNumber(CommandContext& context);             // CUT
void digitAtPosition(CommandContext& context);       // ZZF
void highestDigit(CommandContext& context);          // HZF
void minimum(CommandContext& context);               // MIN
void maximum(CommandContext& context);               // MAX
void absoluteValue(CommandContext& context);         // ABS
void integerRemainder(CommandContext& context);      // MOD
void combinations(CommandContext& context);          // KOM
void greatestCommonDivisor(CommandContext& context); // GGT
void leastCommonMultiple(CommandContext& context);   // KGV
void primeTest(CommandContext& context);             // PFT
void primeFactorisation(CommandContext& context);    // PFZ
void randomNumber(CommandContext& context);          // ZUF
void listIndex(CommandContext& context);             // IND
void calculate(CommandContext& context);             // KAL
void normalDistribution(CommandContext& context);    // GAU
void quadraticEquation(CommandContext& context);     // QUA
void toBaseN(CommandContext& context);               // DZN
void fromBaseN(CommandContext& context);             // NZD
void pageMark(CommandContext& context);              // PAG

// datalist.cpp
void clearDataList(CommandContext& context); // DXY
void writeDataList(CommandContext& context); // WXY
void readDataList(CommandContext& context);  // RXY
void storeDataPair(CommandContext& context); // SXY
void loadDataPair(CommandContext& context);  // LXY

// drawing.cpp
void coordinateSystem(CommandContext& context);  // KOR
void coordinateGrid(CommandContext& context);    // RAS
void clearGraphic(CommandContext& context);      // CLR
void penStyle(CommandContext& context);          // PEN
void penColour(CommandContext& context);         // PFA
void floodFill(CommandContext& context);         // FIL
void drawPointMark(CommandContext& context);     // PNT
void saveScreenCopy(CommandContext& context);    // SCS
void restoreScreenCopy(CommandContext& context); // SCR
void loadPicture(CommandContext& context);       // LPC
void drawArrow(CommandContext& context);         // PFL
void symbolFontHint(CommandContext& context);    // MLD

// text.cpp
void textFontName(CommandContext& context);             // TXN
void textBold(CommandContext& context);                 // TXF
void textSize(CommandContext& context);                 // TXG
void textBackground(CommandContext& context);           // TXR
void textAt(CommandContext& context);                   // TXT
void textWithPlaceholders(CommandContext& context);     // TEX
void textLine(CommandContext& context);                 // TXZ
void textLineWithPlaceholders(CommandContext& context); // TXV
void lineLabel(CommandContext& context);                // LIB
void angleLabel(CommandContext& context);               // WIB

// geometry.cpp
void distance(CommandContext& context);              // LNG
void angleAtVertex(CommandContext& context);         // WIN
void triangleArea(CommandContext& context);          // FLA
void slopeAngle(CommandContext& context);            // STW
void slopeAngleOfSlope(CommandContext& context);     // SWI
void pointAtDistance(CommandContext& context);       // STP
void midpoint(CommandContext& context);              // HAP
void centroid(CommandContext& context);              // SWP
void rectangle(CommandContext& context);             // REC
void lineThroughPoints(CommandContext& context);     // GER
void perpendicularFoot(CommandContext& context);     // LOT
void lineAtAngle(CommandContext& context);           // GWG
void perpendicularBisector(CommandContext& context); // SSM
void angleBisector(CommandContext& context);         // SYM
void polyline(CommandContext& context);              // LIN
void translatePoint(CommandContext& context);        // SCH
void rotatePoint(CommandContext& context);           // DRE
void reflectPoint(CommandContext& context);          // SPI
void stretchPoint(CommandContext& context);          // STR
void scaleFigure(CommandContext& context);           // NSC
void rotateFigure(CommandContext& context);          // NDR
void reflectFigure(CommandContext& context);         // NSP
void stretchFigure(CommandContext& context);         // NST
void renamePoint(CommandContext& context);           // UMS
void pointCoordinates(CommandContext& context);      // KXY

// conics.cpp
void circle(CommandContext& context);                 // KRS
void circumcircle(CommandContext& context);           // KRU
void incircle(CommandContext& context);               // KRI
void circleSector(CommandContext& context);           // KSE
void circleArc(CommandContext& context);              // KBO
void ellipseArc(CommandContext& context);             // EBO
void arcAboutCentre(CommandContext& context);         // BOG
void regularPolygon(CommandContext& context);         // RVE
void ellipse(CommandContext& context);                // ELL
void hyperbola(CommandContext& context);              // HYP
void parabola(CommandContext& context);               // PAR
void ellipseThroughPoints(CommandContext& context);   // EL2
void hyperbolaThroughPoints(CommandContext& context); // HY2
void parabolaThroughPoint(CommandContext& context);   // PA1

// calculus.cpp
void plotFunction(CommandContext& context);        // FUN
void plotDerivative(CommandContext& context);      // FNA
void tangentField(CommandContext& context);        // FNT
void plotScaled(CommandContext& context);          // AFF
void plotMoved(CommandContext& context);           // BEW
void derivative(CommandContext& context);          // DIF
void integral(CommandContext& context);            // INT
void arcLength(CommandContext& context);           // IBO
void arcLengthMomentX(CommandContext& context);    // IBX
void arcLengthMomentY(CommandContext& context);    // IBY
void zeroOfFunction(CommandContext& context);      // NUL
void tangentAtPoint(CommandContext& context);      // TKP
void tangentFromPoint(CommandContext& context);    // TNG
void intersectLines(CommandContext& context);      // SGG
void intersectCircleLine(CommandContext& context); // SKG
void intersectCircles(CommandContext& context);    // SKK
void intersectFunctions(CommandContext& context);  // SFF

// linalg.cpp
void determinant(CommandContext& context);               // DET
void linearSystem(CommandContext& context);              // LGS
void linearSystem2(CommandContext& context);             // LG2
void linearSystem3(CommandContext& context);             // LG3
void linearSystem4(CommandContext& context);             // LG4
void obliqueProjectionSettings(CommandContext& context); // SRD
void obliqueProjectionPoint(CommandContext& context);    // SRK
void planeType(CommandContext& context);                 // EET
void planePairType(CommandContext& context);             // GET

// complex.cpp
void complexAdd(CommandContext& context);       // ADD
void complexSubtract(CommandContext& context);  // SUB
void complexMultiply(CommandContext& context);  // MUL
void complexDivide(CommandContext& context);    // DIV
void complexPower(CommandContext& context);     // POT
void complexRoot(CommandContext& context);      // WUR
void complexPolar(CommandContext& context);     // POL
void complexFromPolar(CommandContext& context); // BIN
void complexTerm(CommandContext& context);      // KPX

// vectors.cpp
void vector(CommandContext& context);                  // VEK
void vectorSum(CommandContext& context);               // VSU
void vectorDifference(CommandContext& context);        // VDI
void vectorMultiple(CommandContext& context);          // VFA
void vectorProduct(CommandContext& context);           // VPR
void scalarProduct(CommandContext& context);           // VSK
void vectorLength(CommandContext& context);            // VLE
void vectorAngle(CommandContext& context);             // VWI
void parallelogramArea(CommandContext& context);       // VFL
void tripleProduct(CommandContext& context);           // VOL
void unitVector(CommandContext& context);              // VEV
void normalVectors(CommandContext& context);           // VNV
void distanceFromLineOrPlane(CommandContext& context); // VNA
void lineOrPlaneByNormal(CommandContext& context);     // VNG
void planesThroughLine(CommandContext& context);       // VGG
void planeThroughPoints(CommandContext& context);      // VEG

} // namespace quadrix::commands
