#pragma once
// The help texts of a running show, shown in a message box: a frame line
// above and below, every other line padded with blanks on the right.

#include <QString>

namespace runner {

QString pictureShowHelpText();  // [?] in a picture show
QString questionShowHelpText(); // [?] in a text and question show
QString autoSlideshowText();    // the automatic slideshow has started

} // namespace runner
