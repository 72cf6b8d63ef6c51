/*
 * Keeps preferences in an INI file through one QSettings object that is created, used and
 * destroyed on a worker thread. Each getter or setter builds a job with its own copies of the
 * slot, path and key, awaits it on worker_ and converts the answer; the calls that change
 * something share write. The slot is a shared pointer to a unique pointer, so jobs built before
 * the QSettings exists find the same object once one of them has created it.
 */
#include "core/storage/settings_preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Creates the QSettings on first use and returns the same one afterwards. The slot has no lock, so
// this may be called from jobs on the worker thread only.
QSettings& open(const std::shared_ptr<std::unique_ptr<QSettings>>& slot, const QString& path) {
    if (!*slot) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        *slot = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return **slot;
}

}  // namespace

QString SettingsPreferences::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.ini");
}

SettingsPreferences::SettingsPreferences(QString filePath)
    : filePath_(std::move(filePath)),
      settings_(std::make_shared<std::unique_ptr<QSettings>>()),
      worker_(QStringLiteral("preferences")) {}

SettingsPreferences::~SettingsPreferences() {
    // The QSettings object belongs to the worker thread: flush and release it there.
    worker_.runAndWait([slot = settings_] { slot->reset(); });
}

// The jobs are built outside the coroutines: GCC 12 miscompiles some lambdas written inside a
// coroutine body.
using Slot = std::shared_ptr<std::unique_ptr<QSettings>>;

static std::function<QVariant()> readJob(Slot slot, QString path, QString key) {
    return [slot = std::move(slot), path = std::move(path), key = std::move(key)] {
        return open(slot, path).value(key);
    };
}

static std::function<bool()> writeJob(Slot slot, QString path, QString key,
                                      std::optional<QVariant> value) {
    return [slot = std::move(slot), path = std::move(path), key = std::move(key),
            value = std::move(value)] {
        QSettings& settings = open(slot, path);
        if (value) {
            settings.setValue(key, *value);
        } else {
            settings.remove(key);
        }
        // QSettings would otherwise write later; syncing now lets status report a failed write to
        // the call that caused it.
        settings.sync();
        return settings.status() == QSettings::NoError;
    };
}

QCoro::Task<std::optional<QString>> SettingsPreferences::getString(QString key) {
    const QVariant value = co_await worker_.run(readJob(settings_, filePath_, key));
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    co_return value.toString();
}

QCoro::Task<std::optional<bool>> SettingsPreferences::getBool(QString key) {
    const QVariant value = co_await worker_.run(readJob(settings_, filePath_, key));
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    // The INI format stores booleans as text.
    const QString text = value.toString().toLower();
    if (text == u"true" || text == u"1") {
        co_return true;
    }
    if (text == u"false" || text == u"0") {
        co_return false;
    }
    // Other text is treated like an absent key: "TRUE" was lowered and accepted above, while "yes"
    // ends here.
    co_return std::nullopt;
}

QCoro::Task<Result<void>> SettingsPreferences::setString(QString key, QString value) {
    co_return co_await write(std::move(key), QVariant(value));
}

QCoro::Task<Result<void>> SettingsPreferences::setBool(QString key, bool value) {
    co_return co_await write(std::move(key), QVariant(value));
}

QCoro::Task<Result<void>> SettingsPreferences::remove(QString key) {
    co_return co_await write(std::move(key), std::nullopt);
}

// A value without content means removal, which is how remove shares this path with the setters.
QCoro::Task<Result<void>> SettingsPreferences::write(QString key, std::optional<QVariant> value) {
    const bool stored =
        co_await worker_.run(writeJob(settings_, filePath_, std::move(key), std::move(value)));
    if (!stored) {
        co_return fail(Failure(FailureKind::server, FailureCode::unknown,
                               QStringLiteral("Préférences non enregistrées")));
    }
    co_return ok();
}
