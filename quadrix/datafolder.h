#pragma once
// The data folder ORVDATA and its subfolders, settled once at program start.
// A one-line orvconfig.txt chooses the base (a drive letter, or "?" for the
// temporary folder); without one the temporary folder is the base. A failure
// shows its numbered message and the program ends.

#include "system/dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quadrix {

struct DataFolderEnvironment {
    QString temporaryFolder; // empty when there is none
    QString programFolder;   // where orvconfig.txt is looked for without a temporary folder
    QString workingFolder;
};

// The program's own environment: the private temporary folder, the folder of
// the program file and the current folder.
DataFolderEnvironment programDataFolderEnvironment();

struct DataFolderPaths {
    QString workingFolder;
    QString temporaryFolder;
    QString configurationFile;
    QString base;
    QString dataFolder; // base + "/ORVDATA"
    QString dataSys() const { return dataFolder + QStringLiteral("/DATASYS"); }
    QString dataMath() const { return dataFolder + QStringLiteral("/DATAMATH"); }
};

// The subfolders in the order they are created.
const QStringList& dataSubfolders();

// Runs the rule. On failure its message has been shown through `dialogs` and
// nothing is returned: the caller ends the program at once.
std::optional<DataFolderPaths> settleDataFolder(platform::Dialogs& dialogs, const DataFolderEnvironment& env);

// The paths settled last in this program run (empty before).
const DataFolderPaths& dataFolderPaths();

} // namespace quadrix
