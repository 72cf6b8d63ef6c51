#pragma once

#include "core/theme/color_scheme.h"

#include <QString>

// Generates the application style sheet of one theme from the colour and type tokens. Standard
// controls take the light tokens in both themes; only the plain text colours (from `scheme`), the
// snack bar and the tooltip follow the brightness.
class AppStyleSheet {
  public:
    static QString build(const ColorScheme& scheme, bool dark);
};
