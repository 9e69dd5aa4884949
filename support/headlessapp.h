#pragma once
// The one application object of a test, benchmark or tool, made on first use
// on the offscreen platform (unless QT_QPA_PLATFORM names another). It is
// never destroyed: taken down by the exit handlers it would unregister the
// program's fonts after Qt's font cache is gone, and a static one would
// outlive Qt's own input devices.

class QApplication;
class QGuiApplication;

namespace headless {

// For fonts, painting and pictures.
QGuiApplication& guiApplication();
// For windows and widgets. Must be the first of the two to be asked for.
QApplication& widgetApplication();

} // namespace headless
