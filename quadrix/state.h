#pragma once
// The state every QUADRIX line and command shares for the whole program run:
// the points, the plane/space switch, the decimals of written numbers and the
// flags and texts of a script run. One record, so that a command routine gets
// everything it may read or set from one place.

#include <QString>

#include <array>
#include <vector>

namespace quadrix {

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

struct SpacePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Two independent tables A..Z: a point with two coordinates lives in the
// plane table, one with three in the space table. Letters are
// case-insensitive; anything that is not a letter reads as 0 and is not stored.
class PointTable {
public:
    static constexpr int kCount = 26;

    PlanePoint plane(QChar letter) const;
    SpacePoint space(QChar letter) const;
    void setPlane(QChar letter, PlanePoint p);
    void setSpace(QChar letter, SpacePoint p);
    void clear();

    // 0..25 for a letter, -1 for anything else.
    static int indexOf(QChar letter);

private:
    std::array<PlanePoint, kCount> m_plane{};
    std::array<SpacePoint, kCount> m_space{};
};

// The points of the last LIN, in order (at most 499), and whether a polygon
// mapping may still use them: LIN sets the flag, each NSC, NDR, NSP and NST
// clears it after it has run. Nothing else writes here.
struct Polyline {
    static constexpr int kMaxPoints = 499;
    std::vector<PlanePoint> points;
    bool available = false;
};

struct QuadrixState {
    PointTable points;
    Polyline polyline;
    // True after the last space point definition or input, false after a plane one;
    // commands taking either kind read their points from the space table when set.
    bool spaceMode = false;
    // Decimals of every number written into the text or a message (0..14).
    int decimalPlaces = 2;
    // Cleared before every command; a text command sets it so that its line keeps its blanks.
    bool keepLineText = false;

    // Run state. While scriptRunning is set nothing shows a message for a bad
    // line: ErrorReport only sets scriptErrorFlag, which scripts test with iferror.
    bool scriptRunning = false;
    bool scriptErrorFlag = false;
    bool abortRequested = false; // Esc seen at a pause, selection, input or wait
    bool inputMissing = false;   // a formula input was left empty
    bool repeatFlag = false;     // last formula input was "w"; setrep / delrep

    // The two formula texts of the language and their companions; they keep
    // their values from run to run.
    QString funtex1;
    QString funtex2;
    QString lastEntry1;
    QString lastEntry2;
    QString savedFormula1;
    QString savedFormula2;
    QString listText3;
    QString listText4;
    QString listText5;
    int listPosition = 0; // zufun0's position; CLR resets it, IND reports it

    std::vector<int> pageMarks;   // lines holding "pag(0)", collected at each run start
    bool pageBackPending = false; // a page back after F2 is under way; PAG(0) clears it
    int graphicPrintCounter = 0;  // numbers the graphics printed from a pause in this run
};

// The one state of the program run (with expression::variables() beside it).
QuadrixState& state();

} // namespace quadrix
