#pragma once

#include <QImage>

class QWidget;

// What a widget shows on screen now, as a picture. The window's backing store already holds those
// pixels, so this is a copy of them, where grabbing the widget would paint it and every child
// again; a widget that has not been painted yet (or a window without a raster backing store) is
// grabbed instead.
QImage windowSnapshot(QWidget* widget);
