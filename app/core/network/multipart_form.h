#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A multipart/form-data body held as plain data (replayable, storable).
struct MultipartForm {
    struct Field {
        QString name;
        QString value;
        bool operator==(const Field&) const = default;
    };
    struct File {
        QString name;      // the form field, such as "avatar"
        QString fileName;  // as sent in the part's Content-Disposition
        QByteArray contentType;
        QByteArray bytes;
        bool operator==(const File&) const = default;
    };

    QList<Field> fields;
    QList<File> files;

    bool operator==(const MultipartForm&) const = default;
};
