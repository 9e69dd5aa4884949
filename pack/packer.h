#pragma once
// Making a .dav from a show folder, and listing one: what teachers use to
// pack their shows (lumashow-pack create and list).

#include "pack/extraction.h"

#include <QString>
#include <QStringList>

namespace pack {

// Packs FOLDER into OUT: first the pages, the lines of FOLDER/archiv.txt in
// their order ("name; parameters"), then every other file of the folder with
// the parameters "#". Title pictures are stored as the placeholder. Names are
// stored in lower case. Nothing is written when a check fails; `message` then
// says which (archiv.txt missing, a page missing, a name too long or not
// storable, too many files, more than 2 GiB - 1 in all).
bool createResourceFile(const QString& out, const QString& folder, QString& message);

// One line per entry: name, parameters, size, offset, tab-separated. `check`
// tells what checkResourceFile found; an unsound directory gives no lines.
QStringList listEntries(const QString& resourceFile, ResourceFileCheck& check);

} // namespace pack
