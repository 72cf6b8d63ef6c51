#pragma once

#include "features/users/domain/user.h"
#include "features/users/presentation/widgets/user_avatar.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QToolButton;

// One user in the narrow list: optional checkbox, avatar, name, role and contact lines, optional
// delete button. A click elsewhere on the card opens the user.
class UserCard : public QFrame {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> onTap;
        std::function<void()> onDelete;             // none: no delete button
        std::function<void(bool)> onSelectChanged;  // none: no checkbox
        UserAvatar::ImageFetch fetchAvatar;
    };

    UserCard(const User& user, bool selected, Actions actions, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return checkBox_; }
    QToolButton* deleteButton() const { return deleteButton_; }
    bool isSelected() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool selected_;
    Actions actions_;
    QCheckBox* checkBox_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
};
