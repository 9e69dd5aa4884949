#pragma once
// How the calculus and linear-algebra commands read their items: formula
// items with the stored formula texts, numbers after variable replacement,
// formulas evaluated after variable replacement.

#include "quadrix/commands/commandcontext.h"

#include <QStringList>

namespace quadrix::commands {

// The formula of an item: "FUNTEX1" / "FUNTEX2" stand for the stored texts.
QString formulaItem(const CommandContext& context, const QString& item);
// Items from `first` on, variables replaced, read as a number list into the
// ArgumentList; returns the count.
int numberItems(CommandContext& context, const QStringList& items, int first);
// A text evaluated as a formula; a formula that fails counts as 0.
double formulaValue(const CommandContext& context, const QString& text);

} // namespace quadrix::commands
