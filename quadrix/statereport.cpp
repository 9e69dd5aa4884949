/*
 * Writes a session as text in a fixed order: variables, plane points, space points, then the
 * single settings. Variables and coordinates go through fullPrecision, so even tiny differences
 * between two sessions show up in their lines.
 */
#include "quadrix/statereport.h"

#include <array>
#include <charconv>

namespace quadrix {

QString fullPrecision(double v) {
    std::array<char, 64> buffer{};
    // Seventeen significant digits tell any two finite doubles apart; 0.1 becomes
    // 0.10000000000000001. The longest result has about 24 characters, so the buffer can't run
    // out.
    const auto r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::general, 17);
    return QString::fromLatin1(buffer.data(), int(r.ptr - buffer.data()));
}

QStringList StateLines(const Session& session) {
    QStringList out;
    // Variables are addressed from 1, so a is 1 and z is 26.
    for (int i = 0; i < 26; ++i)
        out << QStringLiteral("%1 = %2").arg(QChar(u'a' + i), fullPrecision(session.variables.get(i + 1)));
    const PointTable& points = session.state.points;
    for (int i = 0; i < 26; ++i) {
        const PlanePoint p = points.plane(QChar(u'A' + i));
        out << QStringLiteral("%1 = (%2, %3)").arg(QChar(u'A' + i), fullPrecision(p.x), fullPrecision(p.y));
    }
    for (int i = 0; i < 26; ++i) {
        const SpacePoint p = points.space(QChar(u'A' + i));
        // The 3 keeps a space point apart from the plane point of the same letter.
        out << QChar(u'A' + i) + QStringLiteral("3 = (%1, %2, %3)")
                                     .arg(fullPrecision(p.x), fullPrecision(p.y), fullPrecision(p.z));
    }
    const QuadrixState& st = session.state;
    out << QStringLiteral("DecimalPlaces = ") + QString::number(st.decimalPlaces);
    out << QStringLiteral("SpaceMode = ") + (st.spaceMode ? u'1' : u'0');
    out << QStringLiteral("ScriptErrorFlag = ") + (st.scriptErrorFlag ? u'1' : u'0');
    out << QStringLiteral("funtex1 = ") + st.funtex1;
    out << QStringLiteral("funtex2 = ") + st.funtex2;
    return out;
}

} // namespace quadrix
