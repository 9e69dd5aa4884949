#pragma once
// The packed show the program is opened with (`lumashow SHOW.dav`, a double
// click in the file manager): it must be there and be a show.

#include <QString>

#include <optional>

namespace app {

// The German message when `file` cannot be played; nullopt when it can.
std::optional<QString> openedShowProblem(const QString& file);

} // namespace app
