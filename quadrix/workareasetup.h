#pragma once
// The creation steps of the work area (TForm2): the picture and its sizes,
// the graphics font, the data folder, the line-drawing font and the position
// of the script's boxes.

#include "quadrix/datafolder.h"
#include "quadrix/workarea.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QPoint>

#include <optional>

namespace quadrix {

struct WorkAreaCreation {
    DataFolderPaths paths;
    bool lineDrawFontInstalled = false;
    QPoint dialogPosition; // just below the graphic panel
};

// Where the graphic panel lies in the work area: 16 pixels from the top,
// the picture 4 pixels inside it.
inline constexpr int kGraphicPanelTop = 16;
inline constexpr int kGraphicPanelBorder = 4;

// Runs the creation steps on `area`: the picture for the screen, the drawing
// surface with its font, the data folder (nothing returned after its failure
// message: the program must end), the line-drawing font in DATASYS, and the
// dialog position.
std::optional<WorkAreaCreation> createWorkArea(WorkArea& area, const platform::ScreenInfo& screen,
                                               platform::Dialogs& dialogs, const DataFolderEnvironment& env);

} // namespace quadrix
