/*
 * Answers a script's requests with modal boxes; each call blocks until its box closes. Pause and
 * text boxes are built anew per call, so their flags start cleared. The grid and selection forms
 * are held by reference, reused between calls, and must outlive this object.
 */
#include "dialogs/qtscriptdialogs.h"

#include "dialogs/pausedialog.h"
#include "dialogs/scriptboxes.h"
#include "dialogs/textinputdialog.h"

namespace dialogs {

bool QtScriptDialogs::pause(const QString& message) {
    PauseDialog box(message, m_font, m_screenHeight, m_parent);
    box.exec();
    return box.escaped();
}

quadrix::TextInputResult QtScriptDialogs::textInput(const QString& caption, const QString& prompt,
                                                    const QString& initialText) {
    TextInputDialog box(caption, prompt, initialText, m_font, m_screenHeight, m_parent);
    box.exec();
    return {box.okPressed(), box.text(), box.escaped()};
}

quadrix::DataEntryResult QtScriptDialogs::dataEntry(const quadrix::DataEntryRequest& request) {
    return showDataEntry(m_grid, request);
}

int QtScriptDialogs::select(const QString& prompt, int count) {
    return showSelection(m_selection, prompt, count);
}

} // namespace dialogs
