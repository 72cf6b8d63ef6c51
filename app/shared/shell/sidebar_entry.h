#pragma once

#include "shared/shell/shell_icons.h"

#include <QAbstractButton>

class HoverPressTracker;
class QVariantAnimation;

// One row of the sidebar: its glyph, its label and, for a section, the arrow that turns when the
// section opens. Drawn on the sidebar's dark panel.
class SidebarEntry : public QAbstractButton {
    Q_OBJECT
  public:
    SidebarEntry(const QString& label, ShellGlyph icon, ShellGlyph activeIcon, bool child,
                 bool section, QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }
    void setCollapsed(bool collapsed);
    // A section's arrow: half a turn when open, animated.
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    QString label() const { return text(); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShellGlyph icon_;
    ShellGlyph activeIcon_;
    bool child_;
    bool section_;
    bool active_ = false;
    bool collapsed_ = false;
    bool open_ = false;
    HoverPressTracker* tracker_;
    qreal arrowTurn_ = 0.0;  // 0 closed, 1 open
    QVariantAnimation* arrow_;
};
