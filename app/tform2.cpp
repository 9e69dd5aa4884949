#include "app/tform2.h"

#include "dialogs/dialogposition.h"
#include "quadrix/workareasetup.h"

#include <cstdlib>

namespace app {

TForm2::TForm2(platform::Dialogs& dialogs, const platform::ScreenInfo& screen, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("QUADRIX, Programmieren in Mathematik"));
    const std::optional<quadrix::WorkAreaCreation> created =
        quadrix::createWorkArea(m_area, screen, dialogs, quadrix::programDataFolderEnvironment());
    // Without its data folder the program cannot go on: it ends at once, as
    // its message has said.
    if (!created) std::_Exit(1);
    const QPoint below = mapToGlobal(created->dialogPosition);
    dialogs::dialogPosition() = dialogs::DialogPosition{below.x(), below.y()};
}

} // namespace app
