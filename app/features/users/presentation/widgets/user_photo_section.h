#pragma once

#include "features/users/presentation/widgets/user_avatar.h"
#include "features/users/presentation/widgets/user_form_section.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPixmap>

#include <optional>

class QPushButton;

// "Photo de profil": the account's picture in a 72-pixel circle and the buttons that pick one or
// forget the picked one. A picked picture wins over the stored avatar; a person icon stands in
// while the stored one loads and whenever no picture can be shown.
class UserPhotoSection : public UserFormSection {
    Q_OBJECT
  public:
    enum class Shown { placeholder, stored, picked };

    UserPhotoSection(std::optional<QString> storedAvatar, UserAvatar::ImageFetch fetch,
                     QWidget* parent = nullptr);

    // The bytes of the picked picture; none shows the stored avatar again.
    void setPicked(const std::optional<QByteArray>& bytes);

    Shown shown() const;
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }

  Q_SIGNALS:
    void pickRequested();
    void removeRequested();

  private:
    class Circle;

    QCoro::Task<void> loadStored(UserAvatar::ImageFetch fetch, QString value);
    void refresh();

    bool hasStored_ = false;
    std::optional<QByteArray> pickedBytes_;
    QPixmap stored_;
    QPixmap picked_;
    Circle* circle_;
    QPushButton* pick_;
    QPushButton* remove_;
};
