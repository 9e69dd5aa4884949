#pragma once
// The QUADRIX work area window. It is never shown: its text and picture are
// the place where QUADRIX lines run for the show. Creating it settles the
// picture's sizes, the data folder and the line-drawing font; a data folder
// that cannot be made has shown its message and ends the program.

#include "quadrix/workarea.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QWidget>

namespace app {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(platform::Dialogs& dialogs, const platform::ScreenInfo& screen, QWidget* parent = nullptr);

    // The work area the show's QUADRIX pages and panel run their scripts on.
    quadrix::WorkArea& workArea() { return m_area; }

private:
    quadrix::WorkArea m_area;
};

} // namespace app
