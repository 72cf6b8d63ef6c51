#pragma once

#include "core/network/multipart_form.h"

#include <QByteArray>

// Writes a MultipartForm as a multipart/form-data body. The form stays plain data, so a request
// can be encoded again (a replay after a token refresh gets a fresh boundary).
class MultipartEncoder {
  public:
    struct Encoded {
        QByteArray contentType;  // multipart/form-data; boundary=…
        QByteArray body;
    };

    static Encoded encode(const MultipartForm& form);
    static Encoded encode(const MultipartForm& form, const QByteArray& boundary);

  private:
    static QByteArray quoted(const QString& text);
};
