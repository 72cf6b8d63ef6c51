#pragma once

#include <QString>

class QIcon;
class QLabel;
class QWidget;

// The labels every page builds: a text in one of the theme's styles, or an icon at a fixed size.
class StyledLabel {
  public:
    // A label read as plain text (a name typed by someone stays a name), in the theme's
    // `textStyle` ("bodyMedium", "titleSmall"…) and, when given, its `tone` ("muted", "primary").
    static QLabel* text(const QString& text, const char* textStyle, const char* tone = nullptr,
                        QWidget* parent = nullptr);
    // The same, wrapping its lines.
    static QLabel* wrapped(const QString& text, const char* textStyle, const char* tone = nullptr,
                           QWidget* parent = nullptr);
    // `icon` drawn `size` pixels square, sharp on the label's screen.
    static QLabel* icon(const QIcon& icon, int size, QWidget* parent = nullptr);
};
