#pragma once

#include "core/theme/color_scheme.h"

#include <QString>

// Generates the application style sheet of one theme from the colour and type tokens. Raised
// buttons, chips, cards, dialogs, menus and the top bar keep the light tokens in both themes; the
// plain text colours, the snack bar, the tooltip and the controls drawn on the page itself (fields,
// outlined and text buttons, field labels, dividers, tabs, scroll bars) follow `scheme`. Inside
// cards, dialogs and surface="light" widgets, which stay white, those controls keep the light look.
class AppStyleSheet {
  public:
    static QString build(const ColorScheme& scheme, bool dark);
};
