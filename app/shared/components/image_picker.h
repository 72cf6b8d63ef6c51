#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <tl/expected.hpp>

#include <algorithm>
#include <optional>

class QWidget;

// One image file as the user picked it: where it was, and its bytes as read.
struct PickedImage {
    QString path;
    QByteArray bytes;

    // The last segment of the path, whichever separator it uses; empty without a path.
    QString fileName() const {
        const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        return path.mid(cut + 1);
    }

    bool operator==(const PickedImage&) const = default;
};

// What a pick answers: the file, nothing when the user picked none, or the text of what failed.
using ImagePick = tl::expected<std::optional<PickedImage>, QString>;

// Asks the user for one image. Screens hold this seam, never a file dialog, so that tests can
// answer for the user.
class ImagePicker {
  public:
    virtual ~ImagePicker() = default;

    // Reads at most `byteLimit` + 1 bytes of the file: enough for the caller to refuse a file
    // that is too large without holding all of it. The bytes are never read on the UI thread.
    virtual QCoro::Task<ImagePick> pickImage(QWidget* parent, qint64 byteLimit) = 0;
};
