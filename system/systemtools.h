#pragma once
// System, file and shell helpers over the platform: the temporary folder,
// text replacement, emptying folders, starting documents, ending the
// processes this program started, application fonts, version texts.

#include <QString>

namespace platform {

// Replaces every occurrence of `search` in `text` by `replacement` and
// returns the count; nothing happens (0) when any of the three is empty.
// Hits are first replaced by `marker`, so the replacement may contain the
// search text without being replaced again.
int replaceAll(QString& text, const QString& search, const QString& replacement, bool ignoreCase,
               QChar marker = QChar(3));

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

// Deletes every plain file of the folder except "worte.txt"; sub-folders stay.
void emptyFolder(const QString& folder);

bool hasAttribute(const QString& fileName, int attributeBits);

QString osVersionText();
bool isVersion5();
// The desktop's volume control found on PATH, or "sndvol.exe" when none is.
QString chooseVolumeProgram();
QString volumeProgram();

// Opens a document or media file with its associated program. Executables,
// scripts and desktop entries are refused. Returns >= 32 on success, below
// 32 on failure, as the callers expect.
int shellStart(const QString& file, const QString& parameters, const QString& folder, int showMode);

// The program that opens `file` ("" when none is known).
QString findAssociatedProgram(const QString& file);

// Ends the processes this program started whose program name matches
// (never any other process of the user). True when the last termination succeeded.
bool terminateByExeName(const QString& exeName);
bool windowExists(const QString& windowClass);
bool terminateByWindowClass(const QString& windowClass, int exitCode);

// Makes the font file available to this program.
void addFontFile(const QString& file);

} // namespace platform
