#pragma once
// The function plotter of a "§" page: a click on a line "<fun,mode,r,term>"
// draws the term's graph over -r .. r on both axes into the media picture
// panel's picture, a new diagram (mode 0, red) or one more graph on it
// (mode 1, blue). Terms with a and b ask for the coefficients first.

#include "expression/variabletable.h"
#include "system/dialogs.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace runner::quadrixpanel {

class FunctionPlotter {
public:
    enum class Outcome { Drawn, WrongParameters, Ignored };

    FunctionPlotter(platform::Dialogs& dialogs, expression::VariableTable& variables)
        : m_dialogs(dialogs), m_variables(variables) {}

    // Image5's client size for the next new diagram (the panel's size - 20).
    void setPictureSize(QSize size) { m_size = size; }
    // The picture's font; the axis texts are 2 points smaller.
    void setPictureFont(const QFont& font) { m_font = font; }

    // plotFunction(line): the clicked line; `quadrixPanelPage` keeps a wrong
    // field count silent. WrongParameters has shown "Falsche Parameter !".
    Outcome plotFunction(const QString& line, bool quadrixPanelPage = false);
    // A new page or mode 0 ends the diagram.
    void endDiagram() { m_active = false; }

    bool plotterActive() const { return m_active; }
    const QImage& picture() const { return m_picture; }
    double range() const { return m_range; }
    double a() const { return m_a; }
    double b() const { return m_b; }
    const QString& lastCoefficients() const { return m_ab; }

    // Pixel of the world point (x, y) in the current diagram.
    QPoint pixelOf(double x, double y) const;

private:
    void askCoefficients();
    void drawAxes(bool clear);
    void drawGraph(const QString& term, bool added, bool usesCoefficients);

    platform::Dialogs& m_dialogs;
    expression::VariableTable& m_variables;
    QSize m_size{400, 400};
    QFont m_font{QStringLiteral("Arial"), 12};
    QImage m_picture;
    bool m_active = false;
    double m_range = 10; // plotRange
    double m_a = 1.0;
    double m_b = 1.0;
    QString m_ab = QStringLiteral("1,1");
};

} // namespace runner::quadrixpanel
