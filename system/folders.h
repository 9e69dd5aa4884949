#pragma once
// The program's private temporary folder and the folder helpers around it.

#include <QString>

namespace platform {

// The program's private temporary folder ($XDG_CACHE_HOME/lumashow, default
// ~/.cache/lumashow), created with mode 0700, without a trailing separator.
// Empty when it cannot be made safe (a symlink, or owned by another user).
QString getTempFolder();
// The temporary folder with the long forms of "DOKUME~1"/"LOKALE~1" (no change here).
QString getLongTempFolder();
// The value getTempFolder stored last.
QString tempFolder();

// Makes `path` a private folder of this user (mode 0700), or checks that an
// existing one is: a symlink or a folder of another user is refused.
bool ensurePrivateFolder(const QString& path);

// Deletes every entry of the folder that is not a folder, except "worte.txt";
// sub-folders stay. A folder that is itself a symlink is left alone, so that
// emptying the extraction folder can never reach into another folder.
void emptyFolder(const QString& folder);

// Attribute bits as the callers know them: 0x10 folder, 0x20 plain file.
bool hasAttribute(const QString& fileName, int attributeBits);

} // namespace platform
