#pragma once

#include "shared/components/file_dialog_file_picker.h"
#include "shared/components/image_picker.h"

// The desktop's image picker: the file picker's dialog, offering image files.
class FileDialogImagePicker final : public ImagePicker {
  public:
    QCoro::Task<ImagePick> pickImage(QWidget* parent, qint64 byteLimit) override;

    // Reads at most `byteLimit` + 1 bytes of the file; blocking, so run off the UI thread.
    static ImagePick readImage(const QString& path, qint64 byteLimit);
    // The file types the dialog offers.
    static QString nameFilter();

  private:
    FileDialogFilePicker files_;
};
