#pragma once

#include "core/utils/background_worker.h"
#include "shared/components/image_picker.h"

// The desktop's image picker: the open-file dialog for image files, then the file read as it is
// on a worker thread. The picker must outlive the picks it runs (the screen holds it).
class FileDialogImagePicker final : public ImagePicker {
  public:
    FileDialogImagePicker();
    ~FileDialogImagePicker() override;

    QCoro::Task<ImagePick> pickImage(QWidget* parent, qint64 byteLimit) override;

    // Reads at most `byteLimit` + 1 bytes of the file; blocking, so run off the UI thread.
    static ImagePick readImage(const QString& path, qint64 byteLimit);
    // The file types the dialog offers.
    static QString nameFilter();

  private:
    BackgroundWorker worker_;
};
