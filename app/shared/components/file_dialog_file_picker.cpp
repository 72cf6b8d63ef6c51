/*
 * Picks one file in two awaited stages. A dialog opened without blocking settles a future with the
 * chosen path, and the path is then read on the worker. An empty path ends the pick early as a
 * success holding no file, while a failed open or read comes back as its error text.
 */
#include "shared/components/file_dialog_file_picker.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QStandardPaths>

#include <memory>

namespace {

// Settles the promise once: with the chosen path, or the empty text when the dialog was dismissed
// or went away with its window.
void settle(QPromise<QString>& promise, const QString& path) {
    // An ordinary close answers twice, from finished and then from destroyed once WA_DeleteOnClose
    // deletes the dialog, so the later answer is dropped.
    if (promise.future().isFinished()) {
        return;
    }
    promise.addResult(path);
    promise.finish();
}

// Opens the dialog without a nested event loop; the future answers when it closes.
QFuture<QString> askForFile(QWidget* parent, const FileRequest& request) {
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    auto* dialog =
        new QFileDialog(parent, request.title, QStandardPaths::writableLocation(request.startIn),
                        request.nameFilter);
    dialog->setObjectName(request.dialogName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [promise, dialog](int result) {
        const QStringList files = dialog->selectedFiles();
        settle(*promise,
               result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    // Covers a dialog deleted along with its parent before finished fires; the empty text then
    // counts as a dismissal.
    QObject::connect(dialog, &QObject::destroyed, [promise] { settle(*promise, QString()); });
    dialog->open();
    return promise->future();
}

std::function<FilePick()> readJob(QString path, qint64 byteLimit) {
    return [path = std::move(path), byteLimit] {
        return FileDialogFilePicker::readFile(path, byteLimit);
    };
}

}  // namespace

FileDialogFilePicker::FileDialogFilePicker() : worker_(QStringLiteral("file-picker")) {}

FileDialogFilePicker::~FileDialogFilePicker() = default;

FilePick FileDialogFilePicker::readFile(const QString& path, qint64 byteLimit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return tl::unexpected(file.errorString());
    }
    // The extra byte reveals an oversized file: with a limit of 10, a 25-byte file yields 11 bytes
    // and a 10-byte file yields 10.
    QByteArray bytes = file.read(byteLimit + 1);
    // A failed read can look like an empty or short file, so the device's error state decides.
    if (file.error() != QFileDevice::NoError) {
        return tl::unexpected(file.errorString());
    }
    return std::optional<PickedFile>(
        PickedFile{path, QFileInfo(path).fileName(), std::move(bytes)});
}

QCoro::Task<FilePick> FileDialogFilePicker::pickFile(QWidget* parent, FileRequest request) {
    QFuture<QString> chosen = askForFile(parent, request);
    const QString path = co_await chosen;
    if (path.isEmpty()) {
        co_return FilePick(std::optional<PickedFile>());
    }
    FilePick picked = co_await worker_.run(readJob(path, request.byteLimit));
    co_return picked;
}
