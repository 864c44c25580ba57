#pragma once
// The program's pictures: the one the preview panel shows while no preview
// runs, and the window icon (the same pad on a dark tile; the installed
// desktop icon, desktop/qarnel.svg, draws it too).
#include <QIcon>
#include <QPixmap>

QPixmap DrawBrowserMark(int width, int height);
QIcon DrawProgramIcon();
