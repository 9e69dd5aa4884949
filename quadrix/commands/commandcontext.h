#pragma once
// What a command routine works with: its call, the session (state, variables,
// text, ports), the shared ArgumentList and the data list, and the count and
// result helpers every family uses in the same way.

#include "quadrix/arguments.h"
#include "quadrix/dispatcher.h"
#include "quadrix/session.h"

#include <QStringList>

#include <array>

namespace quadrix {

// Two tables of 101 reals (index 0 by convention the number of pairs); they
// live for the program run and only DXY(0) clears them.
struct DataList {
    static constexpr int kSize = 101;
    std::array<double, kSize> x{};
    std::array<double, kSize> y{};
    void clear() {
        x.fill(0.0);
        y.fill(0.0);
    }
};

struct CommandContext {
    const CommandCall& call;
    Session& session;
    ArgumentList& arguments;
    DataList& dataList;

    QuadrixState& state() const { return session.state; }
    bool stepMode() const { return session.stepMode(); }
    int decimals() const { return session.state.decimalPlaces; }

    // The argument text with every letter replaced by its variable's value.
    QString substituted(const QString& text) const;
    // Number list of the substituted argument text; returns the count.
    int numbers() { return readNumberList(arguments, substituted(call.args)); }
    // One number of the substituted argument text; returns the count (0 or 1).
    int oneNumber() { return readOneNumber(arguments, substituted(call.args)); }

    // The usual count rule: a wrong count is reported in step mode only; a
    // running script goes on with what the ArgumentList holds. False: end the command.
    bool countChecked(bool countRight);
    // A rule that holds in both modes (a range, or a count checked in scripts too).
    bool checked(bool right);

    void errorReport() { ErrorReport(session); }
    void writeResults(const QStringList& lines);
};

} // namespace quadrix
