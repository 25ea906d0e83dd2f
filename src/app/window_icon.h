// The window's icon: the desktop's drawing as pixmaps at the sizes a title bar and a task list
// use, so that no SVG reader or icon engine is needed. The program sets it once the window shows.
#pragma once

#include <QIcon>

namespace quorvex::app {

QIcon windowIcon();

} // namespace quorvex::app
