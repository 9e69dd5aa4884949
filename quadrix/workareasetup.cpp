#include "quadrix/workareasetup.h"

#include "quadrix/drawingsurface.h"
#include "quadrix/graphicsfonts.h"

namespace quadrix {

std::optional<WorkAreaCreation> createWorkArea(WorkArea& area, const platform::ScreenInfo& screen,
                                               platform::Dialogs& dialogs, const DataFolderEnvironment& env) {
    // 1. The picture, PictureSide square; the graphic panel starts hidden.
    ScriptText text = area.richEdit1;
    area = WorkArea::create(screen);
    area.richEdit1 = text;
    area.panel3Visible = false;
    // 2. Graphics text: Arial at GraphicsFontSize, 2 points larger on high screens.
    registerShippedFonts();
    area.surface.reset();
    DrawingSurface::of(area);
    // 3. The data folder.
    std::optional<DataFolderPaths> paths = settleDataFolder(dialogs, env);
    if (!paths) return std::nullopt;
    area.dataFolder = paths->dataMath();
    WorkAreaCreation creation;
    creation.paths = *paths;
    // 4. The line-drawing font, rewritten at every start.
    creation.lineDrawFontInstalled = installLineDrawFont(paths->dataSys());
    // 5. The boxes of a script open just below the graphic panel.
    creation.dialogPosition =
        QPoint(kGraphicPanelBorder, kGraphicPanelTop + area.pictureSide + 2 * kGraphicPanelBorder + 4);
    return creation;
}

} // namespace quadrix
