#pragma once

#include "core/theme/color_scheme.h"

#include <QPalette>
#include <QString>

// The two themes. Standard controls are styled by one generated application style sheet; screens
// opt into the brand's variants with dynamic properties (set them before the widget is shown, or
// re-polish it after a change):
//
//   QFrame  role="topBar"                orange bar; QLabel role="title" inside is its title;
//                                        elevated="true" adds the line shown while content
//                                        scrolls under it
//   QFrame  card="true"                  white card, radius 12, faint border (clip children
//                                        yourself: style sheets do not clip)
//   any     surface="light"              a widget that paints a light background in both themes:
//                                        what it holds keeps the light colours, as in a card
//   QFrame  role="snackbar"              snack bar surface; QLabels inside take its text colour
//   QFrame  role="divider"               1-px horizontal divider (QFrame HLine/VLine are styled
//                                        as dividers too)
//   QPushButton                          raised primary button (give it the full width in its
//                                        layout); variant="outlined" | "text" | "fab"
//   QPushButton/QLabel/QToolButton chip="true"  chip; checkable chips show their selection
//   QCheckBox variant="switch"           drawn as a switch
//   text fields error="true"             error border (QLineEdit, QTextEdit, QPlainTextEdit,
//                                        QComboBox, spin and date boxes)
//   QLabel  role="fieldLabel" | "fieldError"   a field's label above it, its error below it
//   QLabel  role="dialogTitle"           a dialog's title
//   any     textStyle="displayLarge" … "labelSmall"   a step of the type scale (AppTextStyles)
//   QLabel  tone="primary" | "secondary" | "muted" | "error"   text colour from the scheme
//
// Plain text and the controls drawn on the page (fields, outlined and text buttons, dividers, tabs)
// take the scheme's colours, except inside cards, dialogs and surface="light" widgets, which are
// white in both themes and so keep the light theme's colours.
struct ThemeData {
    bool dark = false;
    ColorScheme scheme;
    QPalette palette;
    QString styleSheet;
};

class AppTheme {
  public:
    // Built once on first use.
    static const ThemeData& lightTheme();
    static const ThemeData& darkTheme();

    // Installs a theme on the whole application (and, the first time, the application style).
    static void apply(const ThemeData& theme);
};
