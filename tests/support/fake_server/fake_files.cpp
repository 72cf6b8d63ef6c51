/*
 * Keeps uploaded bytes in memory under generated paths and builds the replies that send bytes
 * back. An upload gets its path from its folder, its stem and the number of files held; that path
 * is then the key for serving it. Downloads and the small PDF are built from their arguments alone
 * and do not touch the stored files.
 */
#include "support/fake_server/fake_files.h"

#include <QFileInfo>

namespace {

QString extensionOf(const RecordedPart& part) {
    // The type is matched whole, ignoring case, and wins over the file name. With another type,
    // "Plan.DWG" gives "dwg", and a name without a suffix gives "bin".
    const QByteArray type = part.contentType.toLower();
    if (type == "image/jpeg" || type == "image/jpg") {
        return QStringLiteral("jpg");
    }
    if (type == "image/png") {
        return QStringLiteral("png");
    }
    if (type == "application/pdf") {
        return QStringLiteral("pdf");
    }
    const QString suffix = QFileInfo(part.fileName).suffix().toLower();
    return suffix.isEmpty() ? QStringLiteral("bin") : suffix;
}

}  // namespace

void FakeFiles::store(const QString& path, QByteArray bytes, QByteArray contentType) {
    files_.insert(path, {std::move(bytes), std::move(contentType)});
}

QString FakeFiles::storeUpload(const QString& folder, const QString& stem,
                               const RecordedPart& part) {
    // With two files already held, a PNG for folder "documents" and stem "7" becomes
    // /uploads/documents/7-3.png.
    const QString path = QStringLiteral("/uploads/%1/%2-%3.%4")
                             .arg(folder, stem)
                             .arg(files_.size() + 1)
                             .arg(extensionOf(part));
    store(path, part.bytes,
          part.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream")
                                     : part.contentType);
    return path;
}

FakeReply FakeFiles::serve(const QString& path) const {
    const auto found = files_.constFind(path);
    return found == files_.cend() ? FakeReply::failure(404, QStringLiteral("Fichier introuvable"))
                                  : FakeReply::raw(200, found->bytes, found->contentType);
}

FakeReply FakeFiles::download(QByteArray bytes, QByteArray contentType, const QString& fileName) {
    FakeReply reply = FakeReply::raw(200, std::move(bytes), std::move(contentType));
    if (!fileName.isEmpty()) {
        reply = reply.withHeader("Content-Disposition",
                                 "attachment; filename=\"" + fileName.toUtf8() + '"');
    }
    return reply;
}

QByteArray FakeFiles::pdf(const QString& title) {
    // Lines starting with % are comments in PDF, so this has the header and end marker but no
    // pages.
    return "%PDF-1.4\n% " + title.toUtf8() + "\n%%EOF\n";
}
