#pragma once
// The text rules of the commands that write into the picture: how a typed
// text becomes the text drawn, and where the 25 text lines lie.

#include <QPoint>
#include <QString>

namespace quadrix {

// TXT's text: lower case; a double quote becomes a blank and makes the next
// letter upper case; underscores become blanks; runs of blanks become one.
QString freeText(const QString& item);

// LIB's and WIB's text: lower case, underscores for blanks.
QString labelText(const QString& item);

// Top-left corner of text line n (1..25) of a picture: x = W div 46 + 10,
// y = (H div 26) * n - 2.
QPoint textLinePosition(int line, int width, int height);

// The line a TXZ/TXV argument names: a whole number 1..25, anything else line 1.
int textLineNumber(const QString& text);

} // namespace quadrix
