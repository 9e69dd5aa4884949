/*
 * Turns text into a numbered argument list: slot 0 holds the count, and the values start at slot
 * 1. The readers store values as they parse and set the count last. A count of 0 marks failed
 * input, though slots may already be overwritten by then.
 */
#include "quadrix/arguments.h"

#include "numbers/numbertext.h"

namespace quadrix {

void ArgumentList::setCount(int count) {
    m_values[0] = count;
}

double ArgumentList::value(int index) const {
    return index >= 1 && index <= kCapacity ? m_values[static_cast<std::size_t>(index)] : 0.0;
}

void ArgumentList::setValue(int index, double value) {
    if (index >= 1 && index <= kCapacity) m_values[static_cast<std::size_t>(index)] = value;
}

QStringList commaItems(const QString& text, QChar separator) {
    QStringList items = text.split(separator);
    // A single trailing separator adds no item: "1,2," gives two items and "1,," gives "1" and an
    // empty one. Empty text still gives one empty item.
    if (text.endsWith(separator)) items.removeLast();
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

int readNumberList(ArgumentList& list, const QString& text, QChar separator) {
    const QStringList items = commaItems(text, separator);
    bool allNumbers = true;
    for (int i = 0; i < items.size() && i < ArgumentList::kCapacity; ++i) {
        double v = 0.0;
        if (!readNumber(items.at(i), &v)) allNumbers = false;
        list.setValue(i + 1, v);
    }
    // Too many items reject the whole list instead of shortening it.
    const int count = allNumbers && items.size() <= ArgumentList::kCapacity ? int(items.size()) : 0;
    list.setCount(count);
    return count;
}

int readOneNumber(ArgumentList& list, const QString& text) {
    double v = 0.0;
    const bool ok = readNumber(text.trimmed(), &v);
    list.setValue(1, v);
    list.setCount(ok ? 1 : 0);
    return ok ? 1 : 0;
}

int readPointList(ArgumentList& list, const QStringList& items, const PointTable& points, bool space) {
    int n = 0;
    bool ok = true;
    auto add = [&](double v) {
        ++n;
        // Counting goes on past the capacity while setValue drops the surplus. In space, a point
        // followed by a number makes n = 4.
        if (n > ArgumentList::kCapacity) ok = false;
        list.setValue(n, v);
    };
    for (const QString& item : items) {
        if (!item.isEmpty() && PointTable::indexOf(item.at(0)) >= 0) {
            if (space) {
                const SpacePoint p = points.space(item.at(0));
                add(p.x);
                add(p.y);
                add(p.z);
            } else {
                const PlanePoint p = points.plane(item.at(0));
                add(p.x);
                add(p.y);
            }
        } else {
            double v = 0.0;
            if (!readNumber(item, &v)) ok = false;
            add(v);
        }
    }
    const int count = ok ? n : 0;
    list.setCount(count);
    return count;
}

} // namespace quadrix
