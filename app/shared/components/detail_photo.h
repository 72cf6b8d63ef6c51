#pragma once

#include <QCoroTask>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <functional>

// A detail's picture (a piece of equipment, an article): a rounded square showing the feature's
// glyph on a tint of the accent until the photo, fetched once, covers it. Colours are read from
// the palette when painting.
class DetailPhoto : public QWidget {
    Q_OBJECT
  public:
    using Fetch = std::function<QCoro::Task<QPixmap>(QString key)>;

    DetailPhoto(int side, QIcon placeholder, QWidget* parent = nullptr);

    // Fetches `key`'s photo and shows it once it comes (a null one keeps the glyph). A blank key
    // or no fetch asks nothing.
    void load(Fetch fetch, const QString& key);
    void setPhoto(const QPixmap& photo);
    const QPixmap& photo() const { return photo_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon placeholder_;
    QPixmap photo_;
};
