#include "app/programwindows.h"

#include "app/tform2.h"
#include "calculator/tform13.h"
#include "dialogs/qtscriptdialogs.h"
#include "dialogs/tform27.h"
#include "dialogs/tform28.h"
#include "pack/tform8.h"
#include "quadrix/commanddispatcher.h"
#include "quadrix/session.h"
#include "recorder/tform30.h"
#include "runner/packwindow.h"
#include "runner/tform1.h"
#include "runner/tform3.h"

namespace app {

// The show's QUADRIX pages and panel run on the work area with the program's
// state and variables, the real command dispatcher and the script boxes.
struct ShowQuadrixSession {
    ShowQuadrixSession(TForm2& workArea, dialogs::TForm27& grid, dialogs::TForm28& selection,
                       platform::Dialogs& dialogs, platform::KeyState& keys, int screenHeight,
                       QWidget* parent)
        : boxes(grid, selection, workArea.font(), screenHeight, parent),
          session{quadrix::state(), expression::variables(), workArea.workArea(), dialogs, keys, boxes,
                  &dispatcher} {}
    quadrix::CommandDispatcher dispatcher;
    dialogs::QtScriptDialogs boxes;
    quadrix::Session session;
};

ProgramWindows::ProgramWindows(platform::Dialogs& dialogs, platform::KeyState& keys,
                               const platform::ScreenInfo& screen)
    : m_form1(std::make_unique<runner::TForm1>(dialogs, keys, screen)),
      // The windows that open on demand belong to the main window, so they
      // open above it although it stays on top of other programs.
      m_form8(std::make_unique<pack::TForm8>(dialogs, screen, m_form1.get())),
      m_packPort(std::make_unique<runner::PackWindowOf<pack::TForm8>>(*m_form8)),
      m_form30(std::make_unique<recorder::TForm30>(m_form1.get())),
      m_form13(std::make_unique<calculator::TForm13>(dialogs, keys, screen, m_form1.get())),
      m_form2(std::make_unique<TForm2>(dialogs, screen)), m_form3(std::make_unique<runner::TForm3>()),
      m_form27(std::make_unique<dialogs::TForm27>(screen, m_form2->font(), m_form1.get())),
      m_form28(std::make_unique<dialogs::TForm28>(screen, m_form2->font(), m_form1.get())) {
    m_form1->setPackWindow(m_packPort.get());
    m_quadrix = std::make_unique<ShowQuadrixSession>(*m_form2, *m_form27, *m_form28, dialogs, keys,
                                                     screen.height, m_form1.get());
    m_form1->quadrixSession = &m_quadrix->session;
    // A double click in the data entry grid opens the calculator (when the
    // input asked for it) and takes the value the calculator left.
    m_form27->setCalculator([this] { m_form13->exec(); }, [this] { return m_form13->calculatorValue(); });
}

ProgramWindows::~ProgramWindows() {
    // The main window must not reach the pack window while both go away;
    // its dialogs go first, before it would delete them as its children.
    m_form1->setPackWindow(nullptr);
    m_form1->quadrixSession = nullptr;
    m_quadrix.reset();
    m_form28.reset();
    m_form27.reset();
    m_form3.reset();
    m_form2.reset();
    m_form13.reset();
    m_form30.reset();
    m_packPort.reset();
    m_form8.reset();
    m_form1.reset();
}

void ProgramWindows::showAtStart() {
    m_form1->show();
}

QList<QWidget*> ProgramWindows::inCreationOrder() const {
    return {m_form1.get(), m_form8.get(), m_form30.get(), m_form13.get(),
            m_form2.get(), m_form3.get(), m_form27.get(), m_form28.get()};
}

} // namespace app
