#pragma once
// How commands read their arguments: the shared ArgumentList and the readers
// every command family uses (comma items, number list, point list, one number).

#include "quadrix/state.h"

#include <QString>
#include <QStringList>

#include <array>

namespace quadrix {

// Element 0 the count, elements 1..999 the values. One list shared by all
// commands: each overwrites it, and values beyond the current count keep
// what an earlier command left there.
class ArgumentList {
public:
    static constexpr int kCapacity = 999;

    int count() const { return static_cast<int>(m_values[0]); }
    void setCount(int count);
    // Values 1..999; other indices read 0 and are not written.
    double operator[](int index) const { return value(index); }
    double value(int index) const;
    void setValue(int index, double value);

private:
    std::array<double, kCapacity + 1> m_values{};
};

// The texts between commas, each trimmed; a "," is added first when the text
// does not end with one, so "1,2" and "1,2," both give two items and "" one
// empty item.
QStringList commaItems(const QString& text, QChar separator = QLatin1Char(','));

// Number list: each item read as a real ("." as decimal point) into the
// list at 1, 2, ...; an item that is no number stores 0. The count is the
// number of items, or 0 when any item is no number or there are more than
// 999 of them (only the first 999 are stored then).
int readNumberList(ArgumentList& list, const QString& text, QChar separator = QLatin1Char(','));

// One number: the whole text read as one real into element 1 (0 when it is
// none). The count is 1, or 0 when the text is no number.
int readOneNumber(ArgumentList& list, const QString& text);

// Point list: an item that starts with a letter contributes the coordinates
// of that point (two from the plane table, three from the space table when
// `space`), any other item one real. The count is the number of values, or
// 0 when an item is no number or the values pass 999.
int readPointList(ArgumentList& list, const QStringList& items, const PointTable& points, bool space);

} // namespace quadrix
