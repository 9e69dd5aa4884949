/*
 * Turns the split fields of a page directive into a typed value, driven by one table of argument
 * layouts. The name is looked up first, and its row then fixes how many fields must follow:
 * integers in front, a text or file name after them. A field that breaks the layout discards the
 * whole directive, so callers can index the numbers without checking their count.
 */
#include "runner/pagescript/directive.h"

#include "runner/showarchive.h"

#include <array>

namespace runner::pagescript {

namespace {

struct Shape {
    const char* name;
    DirectiveName id;
    int numbers;   // integer arguments, in front
    bool trailing; // a text or file name after them
};

constexpr std::array<Shape, 11> kShapes{{
    {"gc", DirectiveName::Gc, 0, false},
    {"img", DirectiveName::Img, 4, false},
    {"text", DirectiveName::Text, 4, true},
    {"line", DirectiveName::Line, 8, false},
    {"rect", DirectiveName::Rect, 6, false},
    {"izoom", DirectiveName::Izoom, 7, false},
    {"pip", DirectiveName::Pip, 5, true},
    {"blob", DirectiveName::Blob, 1, false},
    {"zoom", DirectiveName::Zoom, 2, false},
    {"sc", DirectiveName::Sc, 0, true},
    {"time", DirectiveName::Time, 1, false},
}};

const Shape* shapeOf(DirectiveName id) {
    for (const Shape& s : kShapes)
        if (s.id == id) return &s;
    return nullptr;
}

} // namespace

std::optional<DirectiveName> directiveName(const QString& name) {
    const QString key = name.trimmed().toLower();
    for (const Shape& s : kShapes)
        if (key == QLatin1String(s.name)) return s.id;
    return std::nullopt;
}

std::optional<Directive> parseDirective(const QString& name, const QStringList& arguments) {
    const auto id = directiveName(name);
    if (!id) return std::nullopt;
    // The id was just found in kShapes, so this lookup cannot give null.
    const Shape& shape = *shapeOf(*id);
    Directive d;
    d.name = *id;
    if (*id == DirectiveName::Gc) return d; // carries only the page's transition
    const qsizetype wanted = shape.numbers + (shape.trailing ? 1 : 0);
    const bool textTakesRest = *id == DirectiveName::Text;
    // Only "text" may run to more fields, because its own commas split it. A "pip" file name with
    // a comma makes seven fields instead of six and is refused.
    if (arguments.size() < wanted || (!textTakesRest && arguments.size() > wanted)) return std::nullopt;
    for (int i = 0; i < shape.numbers; ++i) {
        const auto n = fieldInteger(arguments[i]);
        if (!n) return std::nullopt;
        d.numbers.push_back(*n);
    }
    if (shape.trailing) {
        // Puts back the commas lost in splitting: the fields Red and Blue become Red,Blue.
        d.text = arguments.mid(shape.numbers).join(QLatin1Char(',')).trimmed();
        // An empty text is allowed, an empty file name is not.
        if (d.text.isEmpty() && *id != DirectiveName::Text) return std::nullopt;
    }
    return d;
}

bool isDrawing(DirectiveName name) {
    switch (name) {
    case DirectiveName::Gc:
    case DirectiveName::Sc:
    case DirectiveName::Time:
        return false;
    default:
        return true;
    }
}

} // namespace runner::pagescript
