#pragma once
// System, file and shell helpers over the platform: the temporary folder,
// text replacement, emptying folders, starting documents, ending the
// processes this program started, application fonts, version texts.

#include <QString>
#include <QStringList>

namespace platform {

// Replaces every occurrence of `search` in `text` by `replacement`, left to
// right without overlaps, and returns the count; nothing happens (0) when any
// of the three is empty. The replacement is never searched again, so it may
// contain the search text. `marker` is accepted for the callers that name
// their own marker character; no marker ever enters the text, so a text that
// already holds that character keeps it.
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

// Deletes every entry of the folder that is not a folder, except "worte.txt";
// sub-folders stay. A folder that is itself a symlink is left alone, so that
// emptying the extraction folder can never reach into another folder.
void emptyFolder(const QString& folder);

// Attribute bits as the callers know them: 0x10 folder, 0x20 plain file.
bool hasAttribute(const QString& fileName, int attributeBits);

// " SystemId. = 0,  VersionsNr. = 0.0 " outside Windows: no Windows platform
// id or version exists here, and callers only test it for the digit 5.
QString osVersionText();
// False outside Windows.
bool isVersion5();
// The desktop's volume control found on PATH, or "sndvol.exe" when none is.
QString chooseVolumeProgram();
QString volumeProgram();
// The desktop's calculator found on PATH, or "calc.exe" when none is.
QString chooseCalculatorProgram();

// Opens a document or media file with its associated program. Executables,
// scripts and desktop entries are refused, and `parameters` are not handed on
// (a show must not choose the options of another program). A relative `file`
// is taken inside `folder`. Returns >= 32 on success, below 32 on failure:
// 2 file not found, 5 refused, 31 no associated program.
int shellStart(const QString& file, const QString& parameters, const QString& folder, int showMode);

// Starts the volume control or the calculator that chooseVolumeProgram or
// chooseCalculatorProgram found (nothing else). Same result codes as shellStart.
int startDesktopTool(const QString& program);

// Whether shellStart would open this file: a document or media type by name
// and by content, never an executable, a script or a desktop entry.
bool isOpenableDocument(const QString& path);

// The full path of the program that opens `file` ("" when none is known).
QString findAssociatedProgram(const QString& file);

// Ends the running processes this program started whose program file name
// (compared in upper case) or full program path matches; other processes of
// the user are never touched. True when the last termination succeeded.
bool terminateByExeName(const QString& exeName);
// Records a process this program started, so terminateByExeName may end it.
void registerStartedProcess(qint64 pid, const QString& program);
bool windowExists(const QString& windowClass);
bool terminateByWindowClass(const QString& windowClass, int exitCode);

// Makes the font file available to this program; failures are ignored. The
// families the file brings are returned (empty on failure), for callers that
// address the font by a family name of their own.
QStringList addFontFile(const QString& file);

} // namespace platform
