#pragma once

class QWidget;

enum class ScreenType { mobile, tablet, desktop };

// The three-way width classes used by the shell, its header and the sign-in pages.
class ResponsiveLayout {
  public:
    static constexpr int kTabletWidth = 768;
    static constexpr int kDesktopWidth = 1024;

    static ScreenType of(int logicalWidth);
    // Measured on the widget's window, as a whole-window width.
    static ScreenType of(const QWidget* widget);
    static bool isDesktop(const QWidget* widget) { return of(widget) == ScreenType::desktop; }
};

// The list frame switches to its desktop layout earlier, from 900 logical pixels.
int windowLogicalWidth(const QWidget* widget);
