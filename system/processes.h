#pragma once
// The processes this program starts: the desktop's volume control and
// calculator, the programs that open documents, and ending them again.
// No process of the user that this program did not start is ever touched.

#include <QString>
#include <QStringList>

namespace platform {

// What became of a request to start a program or open a document.
enum class StartResult {
    Started,
    FileNotFound, // no such file, or a program this program does not know
    Refused,      // an executable, a script or a desktop entry
    NoProgram,    // no program opens it, or it would not start
};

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

// Starts the volume control or the calculator that chooseVolumeProgram or
// chooseCalculatorProgram found (nothing else).
StartResult startDesktopTool(const QString& program);

// Starts command[0] with the other words as its arguments in `folder` and
// records it, so terminateByExeName may end it.
StartResult startTrackedProcess(const QStringList& command, const QString& folder);
// Records a process this program started, so terminateByExeName may end it.
void registerStartedProcess(qint64 pid, const QString& program);
// Ends the running processes this program started whose program file name
// (compared in upper case) or full program path matches. True when the last
// termination succeeded.
bool terminateByExeName(const QString& exeName);
// No window of another program is ever looked up or ended here.
bool windowExists(const QString& windowClass);
bool terminateByWindowClass(const QString& windowClass, int exitCode);

} // namespace platform
