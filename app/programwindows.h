#pragma once
// The eight windows of the program, created in their fixed order: the main
// window first (closing it ends the program), then the pack window, the
// voice recorder, the calculator, the QUADRIX work area, the protocol
// window and the two script dialogs. Only the main window is ever shown at
// start; the others open modally on demand or stay hidden.

#include "system/dialogs.h"
#include "system/keystate.h"
#include "system/screeninfo.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace runner {
class TForm1;
class TForm3;
class PackWindow;
} // namespace runner
namespace pack {
class TForm8;
}
namespace recorder {
class TForm30;
}
namespace calculator {
class TForm13;
}
namespace dialogs {
class TForm27;
class TForm28;
} // namespace dialogs

namespace app {

class TForm2;
struct ShowQuadrixSession;

class ProgramWindows {
public:
    ProgramWindows(platform::Dialogs& dialogs, platform::KeyState& keys, const platform::ScreenInfo& screen);
    ~ProgramWindows();

    // Program start shows the main window only.
    void showAtStart();

    // The windows in the order they were created.
    QList<QWidget*> inCreationOrder() const;

    runner::TForm1& mainWindow() const { return *m_form1; }
    pack::TForm8& packWindow() const { return *m_form8; }

private:
    // Destroyed in reverse order, the main window last.
    std::unique_ptr<runner::TForm1> m_form1;
    std::unique_ptr<pack::TForm8> m_form8;
    std::unique_ptr<runner::PackWindow> m_packPort;
    std::unique_ptr<recorder::TForm30> m_form30;
    std::unique_ptr<calculator::TForm13> m_form13;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<runner::TForm3> m_form3;
    std::unique_ptr<dialogs::TForm27> m_form27;
    std::unique_ptr<dialogs::TForm28> m_form28;
    std::unique_ptr<ShowQuadrixSession> m_quadrix; // the work area's session for the show
};

} // namespace app
