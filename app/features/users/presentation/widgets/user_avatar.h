#pragma once

#include "features/users/domain/user.h"

#include <QCoroTask>
#include <QPixmap>
#include <QWidget>

#include <functional>

// A user's photo in a circle, or their initials on their colour; a green dot for an active user.
class UserAvatar : public QWidget {
    Q_OBJECT
  public:
    // Loads the image of an avatar value; a null pixmap when it cannot.
    using ImageFetch = std::function<QCoro::Task<QPixmap>(QString value)>;

    UserAvatar(const User& user, int size, ImageFetch fetch = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {size_, size_}; }
    bool showsPhoto() const { return !photo_.isNull(); }
    static QColor initialsFill(const User& user);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QCoro::Task<void> loadPhoto(ImageFetch fetch, QString value);

    User user_;
    int size_;
    QPixmap photo_;
};
