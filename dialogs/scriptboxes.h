#pragma once
// The data entry grid and the selection box as the boxes of a script run:
// what a Qt implementation of quadrix::ScriptDialogs calls for an input or
// a selection statement. Both run modally and return their results.

#include "quadrix/scriptdialogs.h"

namespace dialogs {

class TForm27;
class TForm28;

// Prepares the grid for the request, shows it modally, reads its result.
quadrix::DataEntryResult showDataEntry(TForm27& form, const quadrix::DataEntryRequest& request);

// Shows the selection box with the prompt and count choices: 1..count, 0, or -1 after Esc.
int showSelection(TForm28& form, const QString& prompt, int count);

} // namespace dialogs
