/*
 * Checks saving bytes, opening saved files and deleting them against real folders under the test's
 * home. The fixture creates Downloads and swaps the system opener for one that records each path
 * and returns openAnswer; afterwards it puts the former opener back and deletes the folders. A
 * save yields either a path or a failure value, so the tests compare that result with what is on
 * disk and with the recorded paths.
 */
#include "core/utils/file_saver.h"
#include "support/coro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A short write counts as a failure. The file closes on return, so its bytes are flushed before
// the caller goes on.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

constexpr QFile::Permissions kGroupOrOther = QFile::ReadGroup | QFile::WriteGroup |
                                             QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;
// Qt reports owner and current user rights separately, so both are listed.
constexpr QFile::Permissions kAnyExec =
    QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// Runs in the test's private HOME: Downloads is made for each test, and the opener only records.
class FileSaver : public ::testing::Test {
  protected:
    void SetUp() override {
        downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A fatal failure in SetUp skips the test body, so no test body saves into a Downloads
        // folder outside the home.
        ASSERT_TRUE(downloads.startsWith(QDir::homePath()));
        ASSERT_TRUE(QDir().mkpath(downloads));
        // The call hands back the opener that was in place. The new one captures this fixture, so
        // it must be taken out before the fixture is destroyed.
        previous_ = setFileOpener([this](const QString& path) {
            opened.append(path);
            return openAnswer;
        });
    }

    void TearDown() override {
        setFileOpener(std::move(previous_));
        // A test may have made the folder read-only, and its entries cannot be removed until the
        // owner can write and enter again.
        QFile::setPermissions(downloads, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(downloads).removeRecursively();
        QDir(documents).removeRecursively();
        // Removes a link itself and leaves its target alone. On a real folder this call fails and
        // the next line does the deletion.
        QFile::remove(privateTemporaryFolder());  // when a test planted a link there
        QDir(privateTemporaryFolder()).removeRecursively();
    }

    QString inDownloads(const QString& name) const { return downloads + QLatin1Char('/') + name; }

    QString downloads;
    QString documents;
    // Paths given to the opener, in call order; tests that loop over cases clear it between
    // rounds.
    QStringList opened;
    // What the recording opener returns; false plays a system that refuses to open the path.
    bool openAnswer = true;

  private:
    FileOpener previous_;
};

TEST_F(FileSaver, SavingTheSameNameTwiceReplacesTheFileAndAnswersTheSamePath) {
    const auto first = await(saveBytesToDownloads("premier", QStringLiteral("rapport.pdf")));
    const auto second = await(saveBytesToDownloads("second", QStringLiteral("rapport.pdf")));
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*first, inDownloads(QStringLiteral("rapport.pdf")));
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(readAll(*first), "second");
    // Each save opens its result, so the one path is recorded twice.
    EXPECT_EQ(opened, (QStringList{*first, *first}));
    // No half-written copy is left beside it.
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("rapport.pdf")});
}

TEST_F(FileSaver, AMissingDownloadsFolderSendsTheFileToThePrivateTemporaryFolderNotDocuments) {
    // SetUp made Downloads, so it has to go again. Documents is created so that the test can tell
    // a deliberate choice of the temporary folder from a lack of alternatives.
    QDir(downloads).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(documents));
    const auto saved = await(saveBytesToDownloads("a;b", QStringLiteral("export.csv")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, privateTemporaryFolder() + QStringLiteral("/export.csv"));
    EXPECT_EQ(readAll(*saved), "a;b");
    EXPECT_TRUE(QDir(documents).isEmpty());
    // The save must not bring the missing folder back.
    EXPECT_FALSE(QFileInfo::exists(downloads));
    EXPECT_EQ(opened, QStringList{*saved});
}

TEST_F(FileSaver, TheFolderIsDownloadsThenDocumentsWhenNoneIsReportedThenTemporaryWhenMissing) {
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString missing = QDir::homePath() + QStringLiteral("/absent");
    struct Case {
        const char* name;
        QString downloads;
        QString documents;
        std::optional<QString> expected;
    };
    // Documents is considered only when no Downloads path is reported. A reported path that is
    // missing from disk gives no folder at all, even though Documents exists in that case.
    const Case cases[] = {
        {"Downloads on disk", downloads, documents, downloads},
        {"no Downloads reported", QString(), documents, documents},
        {"Downloads reported but missing", missing, documents, std::nullopt},
        {"no Downloads, Documents missing", QString(), missing, std::nullopt},
        {"nothing reported", QString(), QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(userSaveFolder(c.downloads, c.documents), c.expected);
    }
}

TEST_F(FileSaver, TemporarySavesGoToAFolderOnlyTheUserCanEnter) {
    const QString folder = privateTemporaryFolder();
    // Not a predictable name in the shared temporary folder.
    EXPECT_NE(QFileInfo(folder).absolutePath(), QDir::tempPath());
    // A folder left with loose rights is tightened before use.
    ASSERT_TRUE(QDir().mkpath(folder));
    // In Qt's layout each hexadecimal digit holds one group's read, write and execute bits, so
    // 0x7777 grants everything to everyone. The save has to remove the group and other rights
    // again.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));

    const auto saved = await(saveBytesToDisk("recu", QStringLiteral("recu.pdf")));
    ASSERT_TRUE(saved.has_value());
    const QString path = folder + QStringLiteral("/recu.pdf");
    EXPECT_EQ(readAll(path), "recu");
    EXPECT_EQ(opened, QStringList{path});
    const QFile::Permissions rights = QFileInfo(folder).permissions();
    // testFlags needs all three owner rights to be present, while the mask on the next line fails
    // on a single group or other right.
    EXPECT_TRUE(rights.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_FALSE(rights & kGroupOrOther);
}

TEST_F(FileSaver, ATemporaryFolderThatIsALinkIsRefused) {
    const QString elsewhere = QDir::homePath() + QStringLiteral("/ailleurs");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString folder = privateTemporaryFolder();
    // Only the parent is created: QFile::link fails when something already exists under the link's
    // own name.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    ASSERT_TRUE(QFile::link(elsewhere, folder));

    const auto saved = await(saveBytesToDisk("x", QStringLiteral("x.pdf")));
    EXPECT_FALSE(saved.has_value());
    // An empty target shows that nothing was written through the link before the save gave up.
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    // TearDown does not know this folder, so the test removes it itself.
    QDir(elsewhere).removeRecursively();
}

TEST_F(FileSaver, ATemporaryFolderOwnedBySomeoneElseIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can hand a folder to another user";
    }
    const QString folder = privateTemporaryFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // Root can write into the folder whoever owns it, so the refusal expected below has to come
    // from looking at the owner and not from a failed write.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);

    const auto saved = await(saveBytesToDisk("x", QStringLiteral("x.pdf")));
    EXPECT_FALSE(saved.has_value());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/x.pdf")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FileSaver, NamesFromOutsideStayInsideTheFolder) {
    struct Case {
        const char* name;
        QString fileName;
        QString expected;
    };
    // Only the last segment of a name is kept, with both slash and backslash as separators:
    // "C:\x\y.csv" becomes "y.csv". When that leaves nothing usable, as with "..", "dossier/" or a
    // name holding a control character, the file is called "fichier". Accents and apostrophes pass
    // unchanged.
    const Case cases[] = {
        {"parent segments", QStringLiteral("../../etc/passwd"), QStringLiteral("passwd")},
        {"sub folder", QStringLiteral("a/b.pdf"), QStringLiteral("b.pdf")},
        {"parent alone", QStringLiteral(".."), QStringLiteral("fichier")},
        {"current folder", QStringLiteral("."), QStringLiteral("fichier")},
        {"empty", QString(), QStringLiteral("fichier")},
        {"dots and spaces", QStringLiteral(" . . "), QStringLiteral("fichier")},
        {"trailing separator", QStringLiteral("dossier/"), QStringLiteral("fichier")},
        {"windows path", QStringLiteral("C:\\x\\y.csv"), QStringLiteral("y.csv")},
        {"windows parents", QStringLiteral("..\\..\\boot.ini"), QStringLiteral("boot.ini")},
        {"new line", QStringLiteral("a\nb.pdf"), QStringLiteral("fichier")},
        {"nul", QString::fromUtf16(u"a\0b.pdf", 7), QStringLiteral("fichier")},
        {"accents kept", QStringLiteral("Relevé d'été.pdf"), QStringLiteral("Relevé d'été.pdf")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The case name serves as content. Several cases end up as "fichier", and reading the name
        // back proves that this round wrote the file.
        const auto saved = await(saveBytesToDownloads(QByteArray(c.name), c.fileName));
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, inDownloads(c.expected));
        // Canonical paths have links and dot segments resolved, so this compares where the file
        // really lies, not how its path is spelled.
        EXPECT_EQ(QFileInfo(*saved).canonicalPath(), QFileInfo(downloads).canonicalFilePath());
        EXPECT_EQ(readAll(*saved), QByteArray(c.name));
        EXPECT_EQ(opened, QStringList{*saved});
    }
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/b.pdf")));
}

TEST_F(FileSaver, TypesThatWouldRunCodeAreSavedButOnlyTheirFolderIsShown) {
    struct Case {
        QString fileName;
        bool showsFolder;
    };
    // Letter case does not matter, as "install.SH" shows, nor do trailing dots and spaces:
    // "piege.exe. " still counts as an exe. The name decides and not the content, since all cases
    // write the same shell script and "sans_extension" is opened directly.
    const Case cases[] = {
        {QStringLiteral("setup.exe"), true},      {QStringLiteral("install.SH"), true},
        {QStringLiteral("Outil.AppImage"), true}, {QStringLiteral("lanceur.desktop"), true},
        {QStringLiteral("script.ps1"), true},     {QStringLiteral("outil.jar"), true},
        {QStringLiteral("piege.exe. "), true},    {QStringLiteral("rapport.pdf"), false},
        {QStringLiteral("tableau.xlsx"), false},  {QStringLiteral("sans_extension"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        opened.clear();
        const auto saved = await(saveBytesToDownloads("#!/bin/sh\n", c.fileName));
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(readAll(*saved), "#!/bin/sh\n");
        // For a runnable type the opener receives the folder, and the file's own path is never
        // passed to it.
        EXPECT_EQ(opened, QStringList{c.showsFolder ? downloads : *saved});
    }
}

TEST_F(FileSaver, ASavedFileIsNeverExecutableEvenWhenItReplacesOne) {
    const QString path = inDownloads(QStringLiteral("outil.sh"));
    ASSERT_TRUE(writeAll(path, "old"));
    // A replacement that copied the old file's rights would carry these execute bits over to the
    // new content.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | kAnyExec));

    const auto saved = await(saveBytesToDownloads("new", QStringLiteral("outil.sh")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(readAll(path), "new");
    EXPECT_FALSE(QFile::permissions(path) & kAnyExec);
}

TEST_F(FileSaver, ALinkInTheFolderIsReplacedNotFollowed) {
    const QString outside = QDir::homePath() + QStringLiteral("/precieux.txt");
    ASSERT_TRUE(writeAll(outside, "precieux"));
    const QString path = inDownloads(QStringLiteral("rapport.pdf"));
    // Writing in place would go through this link and overwrite the outside file. The save has to
    // put a regular file where the link was and leave the target's bytes as they were.
    ASSERT_TRUE(QFile::link(outside, path));

    const auto saved = await(saveBytesToDownloads("rapport", QStringLiteral("rapport.pdf")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readAll(path), "rapport");
    EXPECT_EQ(readAll(outside), "precieux");
    // This file lies outside the folders that TearDown deletes.
    QFile::remove(outside);
}

TEST_F(FileSaver, AFailedWriteIsAFailureValueAndOpensNothing) {
    struct Case {
        const char* name;
        QString fileName;
    };
    ASSERT_TRUE(QDir().mkpath(inDownloads(QStringLiteral("dossier.pdf"))));
    // The first name is taken by a folder, which a file cannot replace. The second has 304
    // characters, more than the 255 bytes that common file systems allow for one name.
    const Case cases[] = {
        {"a folder holds the name", QStringLiteral("dossier.pdf")},
        {"a name longer than the disk allows", QString(300, QLatin1Char('a')) + ".pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto saved = await(saveBytesToDownloads("x", c.fileName));
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().code(), FailureCode::unknown);
        // Only the start of the message is compared, so the rest may vary with the cause.
        EXPECT_TRUE(saved.error().message().startsWith(
            QStringLiteral("Impossible d'enregistrer le fichier")));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FileSaver, AFolderThatCannotBeWrittenIsAFailureValue) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    // The folder can still be listed and entered, so it counts as present; only creating a file in
    // it fails. TearDown gives the write right back.
    ASSERT_TRUE(QFile::setPermissions(downloads, QFile::ReadOwner | QFile::ExeOwner));
    const auto saved = await(saveBytesToDownloads("x", QStringLiteral("x.pdf")));
    EXPECT_FALSE(saved.has_value());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FileSaver, AnOpenThatFailsAfterTheSaveStillCountsAsSaved) {
    openAnswer = false;
    const auto saved = await(saveBytesToDownloads("x", QStringLiteral("x.pdf")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(QFileInfo::exists(*saved));
    // The opener was called once and answered false, yet the result still holds the path: the
    // answer of the opener is not part of the save's outcome.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(FileSaver, OpeningAnswersWhetherTheSystemOpenedAnExistingFile) {
    const QString file = inDownloads(QStringLiteral("rapport.pdf"));
    const QString program = inDownloads(QStringLiteral("setup.EXE"));
    ASSERT_TRUE(writeAll(file, "x"));
    ASSERT_TRUE(writeAll(program, "x"));
    struct Case {
        const char* name;
        QString path;
        bool systemAnswer;
        bool expected;
        QStringList opened;
    };
    // In the last two cases the opener would answer true, so the expected false must be decided
    // before it is called; the empty list confirms that it was not. "setup.EXE" succeeds by
    // showing its folder.
    const Case cases[] = {
        {"file opened", file, true, true, {file}},
        {"system refuses", file, false, false, {file}},
        {"runnable type shows its folder", program, true, true, {downloads}},
        {"missing file", inDownloads(QStringLiteral("absent.pdf")), true, false, {}},
        {"a folder is not a file", downloads, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        openAnswer = c.systemAnswer;
        EXPECT_EQ(await(openDownloadedFile(c.path)), c.expected);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(FileSaver, DeletingAnswersWhetherAFileWasRemoved) {
    const QString file = inDownloads(QStringLiteral("rapport.pdf"));
    const QString folder = inDownloads(QStringLiteral("dossier"));
    ASSERT_TRUE(writeAll(file, "x"));
    ASSERT_TRUE(QDir().mkpath(folder));

    EXPECT_TRUE(await(deleteDownloadedFile(file)));
    EXPECT_FALSE(QFileInfo::exists(file));
    // The file is already gone, so a second deletion removes nothing and answers false.
    EXPECT_FALSE(await(deleteDownloadedFile(file)));
    // A folder is refused even when it is empty, and must still be there afterwards.
    EXPECT_FALSE(await(deleteDownloadedFile(folder)));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

}  // namespace
