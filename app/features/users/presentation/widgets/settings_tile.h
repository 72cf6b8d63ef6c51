#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

#include <functional>

class HoverPressTracker;
class ClampedText;
class IconTile;
class QHBoxLayout;
class QLabel;

// One row of a settings card: an icon in a small tinted square, a title, a one-line explanation
// and, at its end, either its own control or a chevron. A row with an action is tappable as a
// whole (mouse, Enter or Space).
class SettingsTile : public QWidget {
    Q_OBJECT
  public:
    SettingsTile(const QIcon& icon, const QString& title, const QString& line,
                 QWidget* parent = nullptr);

    // Red icon square instead of the primary colour.
    void setDestructive(bool destructive);
    void setIconColor(const QColor& colour);
    void setIcon(const QIcon& icon);
    void setLine(const QString& line);
    // Takes ownership; shown instead of the chevron.
    void setTrailing(QWidget* trailing);
    // Makes the row tappable; an empty function makes it inert again.
    void setOnTap(std::function<void()> onTap);

    QString title() const;
    QString line() const;
    bool isTappable() const { return static_cast<bool>(onTap_); }
    bool isDestructive() const { return destructive_; }
    QColor iconColor() const { return iconColour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void applyIconColour();
    void updateEnd();

    IconTile* iconTile_;
    ClampedText* title_;
    ClampedText* line_;
    QHBoxLayout* row_;
    QLabel* chevron_;
    QWidget* trailing_ = nullptr;
    std::function<void()> onTap_;
    QColor iconColour_;
    bool destructive_ = false;
    HoverPressTracker* tracker_;
    bool pressed_ = false;  // a press began here: its release taps
};
