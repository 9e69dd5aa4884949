/*
 * Parses a clicked "<fun,...>" line and draws the graph of its term into an image that lives on
 * between clicks. plotFunction checks the fields, asks for coefficients where needed, starts a
 * fresh diagram or keeps the current one, and hands over to drawGraph, which samples the term and
 * then lays the axes over the curve again. The active flag, the range and the picture carry the
 * diagram from one call to the next, so added graphs share its scale. Sampling sets a, b and x in
 * the variable table passed to the constructor and leaves them there.
 */
#include "runner/quadrixpanel/functionplotter.h"

#include "expression/evaluate.h"
#include "system/textfile.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace runner::quadrixpanel {
namespace {

constexpr double kValueLimit = 1e16;

QString fixed2(double value) {
    return QString::number(value, 'f', 2).trimmed();
}

QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

// A field of the coefficient answer: empty or unreadable counts as 1.
double coefficientOf(const QString& field) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 1.0;
}

// Text with the top-left corner of its cell at `topLeft`, as the Windows canvas places it.
void textOut(QPainter& painter, QPoint topLeft, const QString& text, bool whiteBox) {
    const QFontMetrics metrics(painter.font());
    const QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    if (whiteBox) painter.fillRect(cell, Qt::white);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace

QPoint FunctionPlotter::pixelOf(double x, double y) const {
    // y grows upwards in the diagram but downwards in the picture: at 400 x 400 and range 10 the
    // point (5, 5) lands on (300, 100) and the origin on (200, 200).
    const double w = m_picture.width();
    const double h = m_picture.height();
    return {int(std::lround((m_range + x) * w / (2 * m_range))),
            int(std::lround(h - (m_range + y) * h / (2 * m_range)))};
}

FunctionPlotter::Outcome FunctionPlotter::plotFunction(const QString& line, bool quadrixPanelPage) {
    // Without a "<fun...>" part the "?" stays and splits into one field, so such a line takes the
    // wrong-count path below.
    QString inner = QStringLiteral("?");
    const qsizetype open = line.indexOf(QLatin1Char('<'));
    const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('>'), open + 1);
    if (close > open) {
        const QString candidate = line.mid(open + 1, close - open - 1);
        if (candidate.trimmed().startsWith(QLatin1String("fun"))) inner = candidate;
    }
    QStringList fields = inner.split(QLatin1Char(','));
    for (QString& field : fields)
        field = field.trimmed();
    if (fields.size() != 4) {
        if (quadrixPanelPage) return Outcome::Ignored;
        m_dialogs.message(QStringLiteral("Falsche Parameter !"));
        return Outcome::WrongParameters;
    }
    bool modeOk = false;
    bool rangeOk = false;
    int mode = fields[1].toInt(&modeOk);
    const double r = fields[2].toDouble(&rangeOk);
    const QString term = fields[3];
    if (fields[0] != QLatin1String("fun") || !modeOk || (mode != 0 && mode != 1) || !rangeOk || r < 2 ||
        r > 100 || term.isEmpty())
        return Outcome::Ignored;

    if (mode == 0) m_active = false;
    const bool usesCoefficients = term.contains(QLatin1Char('a')) && term.contains(QLatin1Char('b'));
    if (usesCoefficients) askCoefficients();
    // A graph to be added without an active diagram starts a new one, in red and with its own r.
    // With an active diagram m_range stays: r = 5 added to a diagram of range 10 is drawn over -10
    // ... 10.
    if (!m_active) mode = 0;
    if (mode == 0) {
        m_active = true;
        m_range = r;
        // At least 1 x 1, so that there is an image to paint on and drawGraph does not divide by a
        // zero width. A size set later takes effect only here.
        m_picture = QImage(m_size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        drawAxes(true);
    }
    drawGraph(term, mode == 1, usesCoefficients);
    return Outcome::Drawn;
}

void FunctionPlotter::askCoefficients() {
    m_ab = QStringLiteral("1,1");
    const auto answer = m_dialogs.input(QStringLiteral("Koeffizienten a,b"), m_ab, m_ab);
    if (!answer || answer->isEmpty()) return;
    const QStringList parts = answer->split(QLatin1Char(','));
    const QString first = parts.value(0).trimmed();
    const QString second = parts.value(1).trimmed();
    // A missing or unreadable part becomes 1: the answer "2" gives a = 2, b = 1 and the remembered
    // text "2,".
    m_a = coefficientOf(first);
    m_b = coefficientOf(second);
    m_ab = first + QLatin1Char(',') + second;
}

void FunctionPlotter::drawAxes(bool clear) {
    const int w = m_picture.width();
    const int h = m_picture.height();
    const int cx = int(std::lround(w / 2.0));
    const int cy = int(std::lround(h / 2.0));
    QPainter painter(&m_picture);
    if (clear) {
        m_picture.fill(Qt::white);
        painter.fillRect(0, 0, w, 2, Qt::black);
        painter.fillRect(0, h - 2, w, 2, Qt::black);
        painter.fillRect(0, 0, 2, h, Qt::black);
        painter.fillRect(w - 2, 0, 2, h, Qt::black);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, cy, w - 1, cy);
    painter.drawLine(cx, 0, cx, h - 1);

    QFont font = m_font;
    font.setPointSize(std::max(1, m_font.pointSize() - 2));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString plus = QLatin1Char(' ') + numberText(m_range) + QLatin1Char(' ');
    const QString minus = QLatin1Char(' ') + numberText(-m_range) + QLatin1Char(' ');
    textOut(painter, {cx - metrics.horizontalAdvance(QStringLiteral("0 ")), cy + 2}, QStringLiteral("0"),
            false);
    textOut(painter, {cx + 2, 3}, plus, false);
    textOut(painter, {w - metrics.horizontalAdvance(plus) - 3, cy + 2}, plus, false);
    textOut(painter, {cx + 2, h - metrics.height() - 3}, minus, false);
    textOut(painter, {3, cy + 2}, minus, false);
    // At width 400 and range 10 one unit is 400 / 20 = 20 pixels, so the tick sits at 220, where
    // pixelOf puts x = 1.
    const int tick = cx + w / std::max(1, int(2 * m_range));
    painter.drawLine(tick, cy - 3, tick, cy + 3);
    textOut(painter, {tick - metrics.horizontalAdvance(QStringLiteral(" 1 ")) / 2, cy + 4},
            QStringLiteral(" 1 "), false);
}

void FunctionPlotter::drawGraph(const QString& term, bool added, bool usesCoefficients) {
    const int w = m_picture.width();
    const QString title = QStringLiteral("Funktion f(x) = ") + term;
    {
        // The enclosing block ends this painter before drawAxes opens its own; an image takes only
        // one active painter at a time.
        QPainter painter(&m_picture);
        QFont font = m_font;
        font.setPointSize(14);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (usesCoefficients) {
            painter.setPen(QPen(Qt::black, 1));
            textOut(painter, {10, 10}, QStringLiteral("a = %1, b = %2").arg(fixed2(m_a), fixed2(m_b)), true);
            textOut(painter, {10, 40}, title, true);
        } else {
            textOut(painter, {10, 40}, title, false);
        }

        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(added ? Qt::blue : Qt::red, 2));
        const std::string formula = platform::toCp1252(term).toStdString();
        // About one sample per pixel column: 2 x 10 / 400 = 0.05.
        const double step = 2 * m_range / w;
        QPoint previous;
        bool havePrevious = false;
        for (double x = -m_range; x < m_range; x += step) {
            m_variables.set('a', m_a);
            m_variables.set('b', m_b);
            m_variables.set('x', x);
            double y = 0;
            try {
                y = expression::Evaluate(formula, m_variables).value;
            } catch (const expression::RangeOverflow&) {
                y = kValueLimit;
            }
            // NaN is caught first because std::clamp would pass it on to lround. The limit lies
            // far outside the range, so no line is drawn to such a point.
            y = std::isnan(y) ? kValueLimit : std::clamp(y, -kValueLimit, kValueLimit);
            const QPoint point = pixelOf(x, y);
            if (std::abs(y) <= m_range && havePrevious) painter.drawLine(previous, point);
            previous = point;
            havePrevious = true;
        }
    }
    drawAxes(false);
    QPainter frame(&m_picture);
    frame.setPen(QPen(Qt::black, 1));
    // A one-pixel pen covers one pixel more than the given width and height, so the minus 1 meets
    // the last column and row.
    frame.drawRect(0, 0, m_picture.width() - 1, m_picture.height() - 1);
}

} // namespace runner::quadrixpanel
