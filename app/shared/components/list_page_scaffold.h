#pragma once

class QWidget;

// The common frame of list screens. Its desktop layout starts at 900 logical pixels, earlier than
// the shell's 1024 (ResponsiveLayout).
class ListPageScaffold {
  public:
    static constexpr int kDesktopWidth = 900;

    static bool isDesktopWidth(int logicalWidth) { return logicalWidth >= kDesktopWidth; }
    static bool isDesktopOf(const QWidget* widget);
};
