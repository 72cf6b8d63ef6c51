/*
 * Offers image files through the general file picker and reshapes its answer. Both the dialog
 * route and the direct read of a known path end in the same conversion, so they report outcomes
 * alike.
 */
#include "shared/components/file_dialog_image_picker.h"

#include "l10n/app_localizations.h"

namespace {

// Keeps three outcomes apart: an error stays an error, a dismissed dialog stays an empty success,
// and a file keeps its path and bytes but not its name.
ImagePick asImage(const FilePick& pick) {
    if (!pick) {
        return tl::unexpected(pick.error());
    }
    if (!*pick) {
        return std::optional<PickedImage>();
    }
    return std::optional<PickedImage>(PickedImage{(*pick)->path, (*pick)->bytes});
}

}  // namespace

QString FileDialogImagePicker::nameFilter() {
    return QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)");
}

ImagePick FileDialogImagePicker::readImage(const QString& path, qint64 byteLimit) {
    return asImage(FileDialogFilePicker::readFile(path, byteLimit));
}

QCoro::Task<ImagePick> FileDialogImagePicker::pickImage(QWidget* parent, qint64 byteLimit) {
    FileRequest request;
    request.title = AppLocalizations::current().twin(u"Choisir une photo", u"Choose a photo");
    request.nameFilter = nameFilter();
    request.byteLimit = byteLimit;
    request.startIn = QStandardPaths::PicturesLocation;
    request.dialogName = QStringLiteral("imagePickerDialog");
    const FilePick picked = co_await files_.pickFile(parent, std::move(request));
    co_return asImage(picked);
}
