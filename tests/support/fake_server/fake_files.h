#pragma once

#include "support/fake_reply.h"
#include "support/recorded_request.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The seeded world's files: what was uploaded (photos, documents) kept under a path that the
// uploads route serves back, and the answers of downloads.
class FakeFiles {
  public:
    // Keeps bytes under a path ("/uploads/documents/plan.pdf"), replacing what was there.
    void store(const QString& path, QByteArray bytes, QByteArray contentType);
    // Keeps an uploaded part as /uploads/<folder>/<stem>-<n>.<extension> (n counts every file
    // kept so far, from 1; the extension follows the part's type, else its file name) and answers
    // that path.
    QString storeUpload(const QString& folder, const QString& stem, const RecordedPart& part);
    bool contains(const QString& path) const { return files_.contains(path); }
    qsizetype count() const { return files_.size(); }

    // The file kept under `path` with its type, or 404 "Fichier introuvable".
    FakeReply serve(const QString& path) const;

    // A download: the bytes with their type and, when named, "Content-Disposition: attachment;
    // filename=...".
    static FakeReply download(QByteArray bytes, QByteArray contentType,
                              const QString& fileName = {});
    // A small stand-in PDF whose one comment line is `title`.
    static QByteArray pdf(const QString& title);

  private:
    struct File {
        QByteArray bytes;
        QByteArray contentType;
    };
    QHash<QString, File> files_;
};
