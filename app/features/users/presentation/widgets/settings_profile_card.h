#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>

class ClampedText;
class QHBoxLayout;

// The signed-in user on a green gradient: a circle with the initials, the full name, the e-mail,
// a chip with the role and one with the connection, and two round buttons (edit, sign out).
class SettingsProfileCard : public QWidget {
    Q_OBJECT
  public:
    SettingsProfileCard(const QString& fullName, const QString& email, const QString& roleLabel,
                        QWidget* parent = nullptr);

    void setOnline(bool online);

    QString initials() const { return initials_; }
    QString fullName() const;
    QString roleLabel() const;
    QString connectionLabel() const;
    bool isOnline() const { return online_; }
    QAbstractButton* editButton() const;
    QAbstractButton* signOutButton() const;

  Q_SIGNALS:
    void editRequested();
    void signOutRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Chip;
    class CircleButton;
    class InitialsCircle;

    QString initials_;
    bool online_ = true;
    ClampedText* name_;
    Chip* role_;
    Chip* connection_;
    CircleButton* edit_;
    CircleButton* signOut_;
    QPixmap background_;
};
