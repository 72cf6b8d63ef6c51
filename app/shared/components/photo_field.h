#pragma once

#include "shared/components/image_picker.h"
#include "shared/kit/form_value_editor.h"

#include <QCoroTask>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

Q_DECLARE_METATYPE(PickedImage)

// A picture as a form field: a round picture beside "Charger la photo" / "Changer la photo" and,
// once one is picked, "Retirer la photo". The stored picture (loaded through the feature's fetch)
// shows until one is picked; removing the picked one brings it back. The form reads the picked
// file (a PickedImage) or nothing.
//
//   .editor([this] { return new PhotoField({picker, 5 * 1024 * 1024, fetch, user.avatar,
//                                           personIcon}); })
class PhotoField : public QWidget, public FormValueEditor {
    Q_OBJECT
  public:
    using Fetch = std::function<QCoro::Task<QPixmap>(QString value)>;
    enum class Shown { placeholder, stored, picked };

    struct Options {
        std::shared_ptr<ImagePicker> picker;
        qint64 byteLimit = 0;  // a larger file is refused (tooLarge)
        Fetch fetch;           // none: the stored picture is not shown
        std::optional<QString> stored;
        QIcon placeholder;  // drawn in the primary colour while there is no picture
        int diameter = 72;
    };

    explicit PhotoField(Options options, QWidget* parent = nullptr);

    QVariant formValue() const override;
    void setFormValue(const QVariant& value) override;

    const std::optional<PickedImage>& picked() const { return picked_; }
    // What the circle shows: bytes that are no picture leave the placeholder (they are still sent).
    Shown shown() const;
    QPushButton* pickButton() const { return pick_; }
    QPushButton* removeButton() const { return remove_; }

  Q_SIGNALS:
    // The picker failed, with its text.
    void pickFailed(const QString& error);
    // The picked file is over the limit; it is not kept.
    void tooLarge();
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QCoro::Task<void> pick();
    QCoro::Task<void> loadStored(QString value);
    void setPicked(std::optional<PickedImage> image);
    void refresh();
    QRect circle() const;

    Options options_;
    bool hasStored_ = false;
    QPixmap stored_;
    std::optional<PickedImage> picked_;
    QPixmap pickedThumbnail_;
    QPushButton* pick_;
    QPushButton* remove_;
};
