#pragma once
// The dialogs that set the transitions: all picture parameters (F2), the
// kind with its speed (Shift+F2) and the speed alone (menu
// "Geschwindigkeit"). An input box left with Esc answers its default, as
// the program's input boxes always did.

#include "runner/transitions/transitionsettings.h"
#include "system/dialogs.h"

#include <QString>

#include <optional>

namespace runner::transitions {

// The page the dialog is opened on.
struct DialogPage {
    bool settingsLocked = false;      // the show fixes its own settings
    bool mediaOrDocumentPage = false; // the dialogs do nothing there
    int pictureFormat = 0;            // current format, the default of the format question
};

enum class TransitionDialog { AllParameters, Transition, Speed };

// Whether a dialog may ask its questions on this page: nullopt when it may,
// else the message it answers with instead (empty: it does nothing).
std::optional<QString> transitionDialogRefusal(TransitionDialog dialog, const DialogPage& page,
                                               bool transitionsOn);

// What the window does after a dialog.
struct DialogOutcome {
    bool showPage = false;            // rebuild the current page
    std::optional<int> pictureFormat; // set this picture format (0 also restores the standard box)
};

class TransitionDialogs {
public:
    explicit TransitionDialogs(platform::Dialogs& dialogs) : m_dialogs(dialogs) {}

    DialogOutcome chooseAllParameters(TransitionSettings& settings, const DialogPage& page);
    DialogOutcome chooseTransition(TransitionSettings& settings, const DialogPage& page);
    DialogOutcome chooseSpeed(TransitionSettings& settings, const DialogPage& page);

    // The list of kinds the kind question shows.
    static QString kindListPrompt();
    static QString pictureFormatPrompt();

private:
    bool refused(TransitionDialog dialog, const DialogPage& page, bool transitionsOn);
    void askKind(TransitionSettings& settings);
    bool askSpeed(TransitionSettings& settings); // false: invalid, nothing changed
    std::optional<int> askInteger(const QString& caption, const QString& prompt, const QString& defaultText);

    platform::Dialogs& m_dialogs;
};

} // namespace runner::transitions
