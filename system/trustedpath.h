#pragma once
// Whether a folder path can be trusted by this user before the program
// creates or writes anything below it.

#include <QString>

namespace platform {

// True when no other user can redirect or swap `path` (which need not exist
// yet): every existing folder on the way and every symlink passed belongs to
// this user or to root, and a folder that others may write into is sticky (as
// /tmp is). A cache folder reached through another user's folder is refused.
bool isTrustedPath(const QString& path);

} // namespace platform
