#include "shared/components/file_dialog_image_picker.h"

#include "l10n/app_localizations.h"

#include <QFile>
#include <QFileDialog>
#include <QFuture>
#include <QPromise>
#include <QStandardPaths>

#include <memory>

namespace {

// Settles the promise once: with the chosen path, or the empty text when the dialog was dismissed
// or went away with its window.
void settle(QPromise<QString>& promise, const QString& path) {
    if (promise.future().isFinished()) {
        return;
    }
    promise.addResult(path);
    promise.finish();
}

// Opens the dialog without a nested event loop; the future answers when it closes.
QFuture<QString> askForFile(QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    auto* dialog =
        new QFileDialog(parent, l10n.twin(u"Choisir une photo", u"Choose a photo"),
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                        FileDialogImagePicker::nameFilter());
    dialog->setObjectName(QStringLiteral("imagePickerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [promise, dialog](int result) {
        const QStringList files = dialog->selectedFiles();
        settle(*promise,
               result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    QObject::connect(dialog, &QObject::destroyed, [promise] { settle(*promise, QString()); });
    dialog->open();
    return promise->future();
}

std::function<ImagePick()> readJob(QString path, qint64 byteLimit) {
    return [path = std::move(path), byteLimit] {
        return FileDialogImagePicker::readImage(path, byteLimit);
    };
}

}  // namespace

FileDialogImagePicker::FileDialogImagePicker() : worker_(QStringLiteral("image-picker")) {}

FileDialogImagePicker::~FileDialogImagePicker() = default;

QString FileDialogImagePicker::nameFilter() {
    return QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)");
}

ImagePick FileDialogImagePicker::readImage(const QString& path, qint64 byteLimit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return tl::unexpected(file.errorString());
    }
    QByteArray bytes = file.read(byteLimit + 1);
    if (file.error() != QFileDevice::NoError) {
        return tl::unexpected(file.errorString());
    }
    return std::optional<PickedImage>(PickedImage{path, std::move(bytes)});
}

QCoro::Task<ImagePick> FileDialogImagePicker::pickImage(QWidget* parent, qint64 byteLimit) {
    QFuture<QString> chosen = askForFile(parent);
    const QString path = co_await chosen;
    if (path.isEmpty()) {
        co_return ImagePick(std::optional<PickedImage>());
    }
    ImagePick picked = co_await worker_.run(readJob(path, byteLimit));
    co_return picked;
}
