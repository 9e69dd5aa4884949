/*
 * Looks up points by letter in two tables and hands out the shared state record. Reads and writes
 * of single points go through indexOf, so "a" and "A" name the same entry and a negative index
 * never reaches the arrays.
 */
#include "quadrix/state.h"

namespace quadrix {

int PointTable::indexOf(QChar letter) {
    const char16_t c = letter.unicode();
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return c - u'a';
    return -1;
}

PlanePoint PointTable::plane(QChar letter) const {
    const int i = indexOf(letter);
    return i < 0 ? PlanePoint{} : m_plane[i];
}

SpacePoint PointTable::space(QChar letter) const {
    const int i = indexOf(letter);
    return i < 0 ? SpacePoint{} : m_space[i];
}

void PointTable::setPlane(QChar letter, PlanePoint p) {
    const int i = indexOf(letter);
    if (i >= 0) m_plane[i] = p;
}

void PointTable::setSpace(QChar letter, SpacePoint p) {
    const int i = indexOf(letter);
    if (i >= 0) m_space[i] = p;
}

void PointTable::clear() {
    m_plane.fill({});
    m_space.fill({});
}

QuadrixState& state() {
    // Built at the first call and kept until the program ends, so all callers share one record.
    static QuadrixState theState;
    return theState;
}

} // namespace quadrix
