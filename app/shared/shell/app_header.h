#pragma once

#include <QPixmap>
#include <QWidget>

class NotificationBadge;
class ProfileBadge;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The bar above every in-shell page: back and menu buttons, the page title, and on the right the
// search field, the notification bell and the profile badge. It keeps no state of its own: the
// shell sets everything it shows.
class AppHeader : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBarHeight = 56;
    static constexpr qreal kAccentStrip = 2.5;

    explicit AppHeader(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return title_; }
    // Shows the back button.
    void setBackVisible(bool visible);
    // Wide: search field and profile badge; narrow: the menu button.
    void setWide(bool wide);
    void setUnreadCount(int count);
    // Name and role as given; empty values show "Utilisateur" and no role.
    void setUser(const QString& name, const QString& role);
    void setAvatar(const QPixmap& avatar);

    QToolButton* backButton() const { return back_; }
    QToolButton* menuButton() const { return menu_; }
    QLineEdit* searchField() const { return search_; }
    NotificationBadge* notificationBadge() const { return bell_; }
    ProfileBadge* profileBadge() const { return profile_; }

    QSize sizeHint() const override;

  Q_SIGNALS:
    void backRequested();
    void menuRequested();
    void notificationsRequested();
    void profileRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void elideTitle();
    void restyle();

    QString title_;
    bool wide_ = true;
    QHBoxLayout* row_;
    QToolButton* back_;
    QToolButton* menu_;
    QLabel* titleLabel_;
    QLineEdit* search_;
    QAction* searchIcon_ = nullptr;
    NotificationBadge* bell_;
    ProfileBadge* profile_;
};
