/*
 * Runs the two reusable forms: set the request, block in exec(), then read the result, in that
 * order.
 */
#include "dialogs/scriptboxes.h"

#include "dialogs/tform27.h"
#include "dialogs/tform28.h"

namespace dialogs {

quadrix::DataEntryResult showDataEntry(TForm27& form, const quadrix::DataEntryRequest& request) {
    form.prepareDataEntry(request.kind, request.columns, request.names, request.prompt, request.values);
    // DataEntryGrid::prepareDataEntry() leaves the calculator flag alone, so it is set for each
    // request.
    form.setCalculatorOnDoubleClick(request.calculatorOnDoubleClick);
    form.exec();
    return quadrix::DataEntryResult{form.DataEntryResult(), form.escaped()};
}

int showSelection(TForm28& form, const QString& prompt, int count) {
    form.setSelectionText(prompt);
    form.setSelectionCount(count);
    form.exec();
    return form.SelectionResult();
}

} // namespace dialogs
