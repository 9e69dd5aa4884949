/*
 * Resolves command items to formula text, listed numbers or one value, using the session's state
 * and variables.
 */
#include "quadrix/commands/calculusitems.h"

#include "expression/evaluate.h"
#include "system/textfile.h"

namespace quadrix::commands {

QString formulaItem(const CommandContext& context, const QString& item) {
    if (item == QLatin1String("FUNTEX1")) return context.session.state.funtex1.toUpper();
    if (item == QLatin1String("FUNTEX2")) return context.session.state.funtex2.toUpper();
    return item;
}

int numberItems(CommandContext& context, const QStringList& items, int first) {
    // Items a, b, c with first = 1 are rejoined as "b,c" before substitution.
    return readNumberList(context.arguments, context.substituted(items.mid(first).join(u',')));
}

double formulaValue(const CommandContext& context, const QString& text) {
    const expression::EvalResult r =
        expression::Evaluate(platform::toCp1252(text).toStdString(), context.session.variables);
    // Callers cannot tell a failed formula from one worth 0.
    return r.ok() ? r.value : 0.0;
}

} // namespace quadrix::commands
