#pragma once

#include "core/utils/background_worker.h"
#include "shared/components/file_picker.h"

// The desktop's file picker: the open-file dialog (no nested event loop), then the file read as it
// is on a worker thread. The picker must outlive the picks it runs (the screen holds it).
class FileDialogFilePicker final : public FilePicker {
  public:
    FileDialogFilePicker();
    ~FileDialogFilePicker() override;

    QCoro::Task<FilePick> pickFile(QWidget* parent, FileRequest request) override;

    // Reads at most `byteLimit` + 1 bytes of the file; blocking, so run off the UI thread.
    static FilePick readFile(const QString& path, qint64 byteLimit);

  private:
    BackgroundWorker worker_;
};
