#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The header's profile area: the round avatar (or the fallback), the user's name, the role code
// under it, and an arrow. One tappable area.
class HoverPressTracker;

class ProfileBadge : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ProfileBadge(QWidget* parent = nullptr);

    void setUser(const QString& name, const QString& role);
    // A null pixmap shows the fallback avatar.
    void setAvatar(const QPixmap& avatar);
    bool showsFallbackAvatar() const { return avatar_.isNull(); }
    QString shownName() const;
    QString role() const { return role_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString name_;
    QString role_;
    QPixmap avatar_;
    HoverPressTracker* tracker_;
};
