#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QStandardPaths>
#include <QString>

#include <tl/expected.hpp>

#include <optional>

class QWidget;

// One file as the user picked it: where it was, its name, and its bytes as read.
struct PickedFile {
    QString path;
    QString name;  // the file's name without its folder
    QByteArray bytes;

    bool operator==(const PickedFile&) const = default;
};

// What a pick answers: the file, nothing when the user picked none, or the text of what failed.
using FilePick = tl::expected<std::optional<PickedFile>, QString>;

// What the screen asks for: the dialog's title, the file types offered ("Fichiers (*.xlsx *.csv)")
// and how much of the file it needs.
struct FileRequest {
    QString title;
    QString nameFilter;
    // At most this many bytes + 1 are read: enough for the caller to refuse a file that is too
    // large without holding all of it.
    qint64 byteLimit = 0;
    // Where the dialog opens.
    QStandardPaths::StandardLocation startIn = QStandardPaths::DocumentsLocation;
    // The dialog's object name, for tests that look for it.
    QString dialogName = QStringLiteral("filePickerDialog");
};

// Asks the user for one file to send (imports, uploads). Screens hold this seam, never a file
// dialog, so that tests can answer for the user.
class FilePicker {
  public:
    virtual ~FilePicker() = default;

    // The bytes are never read on the UI thread.
    virtual QCoro::Task<FilePick> pickFile(QWidget* parent, FileRequest request) = 0;
};
