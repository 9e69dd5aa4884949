#pragma once
// Opening documents and media files with the program the desktop associates
// with them.

#include "system/processes.h"

#include <QString>

namespace platform {

// Opens a document or media file with its associated program. Executables,
// scripts and desktop entries are refused, and `parameters` are not handed on
// (a show must not choose the options of another program). A relative `file`
// is taken inside `folder`.
StartResult shellStart(const QString& file, const QString& parameters, const QString& folder, int showMode);

// Whether shellStart would open this file: a document or media type by name
// and by content, never an executable, a script or a desktop entry.
bool isOpenableDocument(const QString& path);

// The full path of the program that opens `file` ("" when none is known).
QString findAssociatedProgram(const QString& file);

} // namespace platform
