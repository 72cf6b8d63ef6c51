#include "core/network/multipart_encoder.h"

#include <QRandomGenerator>

MultipartEncoder::Encoded MultipartEncoder::encode(const MultipartForm& form) {
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    const QByteArray random =
        QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
    return encode(form, QByteArrayLiteral("korvane-") + random);
}

MultipartEncoder::Encoded MultipartEncoder::encode(const MultipartForm& form,
                                                   const QByteArray& boundary) {
    QByteArray body;
    const QByteArray delimiter = QByteArrayLiteral("--") + boundary + QByteArrayLiteral("\r\n");
    for (const MultipartForm::Field& field : form.fields) {
        body += delimiter;
        body += "Content-Disposition: form-data; name=\"" + quoted(field.name) + "\"\r\n\r\n";
        body += field.value.toUtf8();
        body += "\r\n";
    }
    for (const MultipartForm::File& file : form.files) {
        body += delimiter;
        body += "Content-Disposition: form-data; name=\"" + quoted(file.name) + "\"; filename=\"" +
                quoted(file.fileName) + "\"\r\n";
        const QByteArray type = file.contentType.isEmpty()
                                    ? QByteArrayLiteral("application/octet-stream")
                                    : file.contentType;
        // A type is ours or the caller's, never the user's, but a line break would still end the
        // part's headers early.
        body +=
            "Content-Type: " + QByteArray(type).replace('\r', "").replace('\n', "") + "\r\n\r\n";
        body += file.bytes;
        body += "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return {QByteArrayLiteral("multipart/form-data; boundary=") + boundary, body};
}

// Names and file names in a Content-Disposition header, escaped as browsers do: a quote or a
// line break in a user's file name cannot break out of the header.
QByteArray MultipartEncoder::quoted(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return out;
}
