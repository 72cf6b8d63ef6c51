#pragma once

#include "shared/components/hero_icon_box.h"

#include <QPixmap>

// The leading box of the profile's banner: a white rounded square holding the user's photo, or a
// person icon when there is none or it could not be loaded. Nothing is drawn in it while the photo
// is on its way.
class ProfilePhotoBox : public HeroIconBox {
    Q_OBJECT
  public:
    enum class Content { loading, photo, icon };

    explicit ProfilePhotoBox(QWidget* parent = nullptr);

    void setLoading();
    // A null pixmap shows the person icon.
    void setPhoto(const QPixmap& photo);
    Content content() const { return content_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Content content_ = Content::icon;
    QPixmap photo_;
};
