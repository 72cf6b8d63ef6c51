/*
 * Checks an image picker at two levels: reading a file up to a byte limit, and driving the dialog
 * that chooses it. The result has two layers: the outer one holds an error text or an answer, and
 * the inner one holds the file or nothing when none was chosen. The dialog tests start a pick,
 * find the dialog under its parent, end it with a key or by destroying the window, and only then
 * await the answer.
 */
#include "shared/components/file_dialog_image_picker.h"
#include "support/coro.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FileDialogImagePickerTest : public ::testing::Test {
  protected:
    // A fatal assertion cannot be used in a function that returns a value, hence EXPECT_TRUE. The
    // file is closed when it goes out of scope, so its bytes are written out before the path is
    // used.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Polls because the dialog need not be up when the pick starts. The result is null if no child
    // has that object name by the end of the wait, so callers check it first.
    QFileDialog* dialogOf(QWidget& parent) {
        QFileDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            dialog = parent.findChild<QFileDialog*>(QStringLiteral("imagePickerDialog"));
            return dialog != nullptr && dialog->isVisible();
        }));
        return dialog;
    }

    QTemporaryDir dir_;
};

TEST_F(FileDialogImagePickerTest, ReadsNoMoreThanOneByteOverTheLimit) {
    const QString path = write(QStringLiteral("photo.png"), QByteArray("0123456789"));
    struct Case {
        qint64 limit;
        QByteArray bytes;
    };
    // A limit of 4 gives five bytes, "01234": the extra byte tells the caller that the file is
    // over the limit without reading the rest. With a limit of 10 the ten bytes come back whole,
    // exactly at the limit.
    const Case cases[] = {{20, "0123456789"}, {10, "0123456789"}, {4, "01234"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const ImagePick pick = FileDialogImagePicker::readImage(path, c.limit);
        ASSERT_TRUE(pick.has_value());
        ASSERT_TRUE(pick->has_value());
        EXPECT_EQ((*pick)->path, path);
        EXPECT_EQ((*pick)->bytes, c.bytes);
    }
    const ImagePick missing = FileDialogImagePicker::readImage(dir_.filePath("absent.jpg"), 10);
    ASSERT_FALSE(missing.has_value());
    EXPECT_FALSE(missing.error().isEmpty());
}

TEST_F(FileDialogImagePickerTest, AnswersTheChosenFileOrNothing) {
    const QString path = write(QStringLiteral("portrait.jpg"), QByteArray("jpeg"));
    FileDialogImagePicker picker;
    QWidget parent;
    parent.show();

    auto chosen = picker.pickImage(&parent, 100);
    QFileDialog* dialog = dialogOf(parent);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->setDirectory(dir_.path());
    dialog->selectFile(path);
    // This is the object name of the name field in Qt's own file dialog, so the test depends on
    // that dialog and not on a platform one. Return in the field accepts the selected file.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClick(name, Qt::Key_Return);
    const ImagePick pick = await(std::move(chosen));
    ASSERT_TRUE(pick.has_value() && pick->has_value());
    EXPECT_EQ((*pick)->bytes, QByteArray("jpeg"));
    EXPECT_TRUE((*pick)->path.endsWith(QStringLiteral("portrait.jpg")));

    auto dismissed = picker.pickImage(&parent, 100);
    dialog = dialogOf(parent);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    const ImagePick none = await(std::move(dismissed));
    // Dismissing is an answer and not an error: the outer layer has a value and the inner one is
    // empty.
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
}

TEST_F(FileDialogImagePickerTest, ClosingTheWindowAnswersNothing) {
    FileDialogImagePicker picker;
    auto parent = std::make_unique<QWidget>();
    parent->show();
    auto pending = picker.pickImage(parent.get(), 100);
    ASSERT_NE(dialogOf(*parent), nullptr);
    // The dialog goes with its parent while the pick is still pending. The pick has to finish all
    // the same, with the answer that Escape gives.
    parent.reset();
    const ImagePick none = await(std::move(pending));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
}

}  // namespace
