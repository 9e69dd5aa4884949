#pragma once
// Text replacement as the program's texts need it.

#include <QString>

namespace platform {

// Replaces every occurrence of `search` in `text` by `replacement`, left to
// right without overlaps, and returns the count; nothing happens (0) when any
// of the three is empty. The replacement is never searched again, so it may
// contain the search text.
int replaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase);

} // namespace platform
