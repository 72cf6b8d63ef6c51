#pragma once

#include "shared/components/file_picker.h"

#include <QList>

// Answers every pick at once with the file a test put in `next` (an empty optional: cancelled)
// and notes what was asked.
class QueuedFilePicker final : public FilePicker {
  public:
    QCoro::Task<FilePick> pickFile(QWidget*, FileRequest request) override {
        requests.append(request);
        const FilePick answer = next;
        co_return answer;
    }

    static FilePick file(const QString& name, const QByteArray& bytes) {
        return std::optional<PickedFile>(PickedFile{QStringLiteral("/tmp/") + name, name, bytes});
    }

    FilePick next = std::optional<PickedFile>();
    QList<FileRequest> requests;
};
