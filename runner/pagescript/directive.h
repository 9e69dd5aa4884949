#pragma once
// A page directive as a value: its name and its arguments after the
// argument rule. The integers of a directive are read all together; when one
// of them is no integer or there are more or fewer than the directive takes,
// the directive does nothing.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace runner::pagescript {

enum class DirectiveName { Gc, Img, Text, Line, Rect, Izoom, Pip, Blob, Zoom, Sc, Time };

struct Directive {
    DirectiveName name = DirectiveName::Gc;
    std::vector<int> numbers;
    QString text; // "text": the text; "pip" and "sc": the file name (trimmed)
};

// The name after trimming and lower-casing; nullopt for a name not in the table.
std::optional<DirectiveName> directiveName(const QString& name);

// `arguments` are the fields after the name. nullopt when the directive is
// unknown or its arguments break the rule. The text of "text" is the last
// argument; commas inside it belong to it (they split it into fields).
std::optional<Directive> parseDirective(const QString& name, const QStringList& arguments);

// Drawing directives wait `directiveDelay` first and show the wait cursor.
bool isDrawing(DirectiveName name);

} // namespace runner::pagescript
