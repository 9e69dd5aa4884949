#pragma once
// The command names of the language. Step mode (F1 on a line) accepts only
// the names of CommandNameList; a running script reaches all 139 commands.

#include <QString>
#include <QStringList>

namespace quadrix {

// The names accepted in step mode, as one comma-separated text that begins
// with a comma.
extern const QString CommandNameList;

// Whether `name` occurs in CommandNameList as a substring (an empty name never does).
bool isInCommandNameList(const QString& name);

// The 39 commands that run only while a script runs.
const QStringList& scriptOnlyCommandNames();

} // namespace quadrix
