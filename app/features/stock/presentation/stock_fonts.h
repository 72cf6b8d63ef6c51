#pragma once

#include <QFont>

// The stock screens' larger and smaller type, from the theme's font whether it is sized in
// pixels (the application's) or in points.
class StockFonts {
  public:
    static QFont scaled(QFont font, double factor, bool bold = false);
};
