#pragma once

#include "core/storage/preferences.h"
#include "core/utils/background_worker.h"

#include <QString>

#include <memory>

class QSettings;

// Preferences in an INI file, read and written on a worker thread so the UI never waits on disk.
class SettingsPreferences final : public Preferences {
  public:
    // The per-user file of the application (…/korvane/preferences.ini under the config folder).
    static QString defaultFilePath();

    explicit SettingsPreferences(QString filePath = defaultFilePath());
    ~SettingsPreferences() override;

    QCoro::Task<std::optional<QString>> getString(QString key) override;
    QCoro::Task<std::optional<bool>> getBool(QString key) override;
    QCoro::Task<Result<void>> setString(QString key, QString value) override;
    QCoro::Task<Result<void>> setBool(QString key, bool value) override;
    QCoro::Task<Result<void>> remove(QString key) override;

    const QString& filePath() const { return filePath_; }

    // Runs a job on the store's thread in turn with the reads and writes: those submitted after it
    // wait until it is done. Tests hold the store with it to look at a state before an answer
    // arrives.
    template <typename F>
    auto runInTurn(F job) {
        return worker_.run(std::move(job));
    }

  private:
    QCoro::Task<Result<void>> write(QString key, std::optional<QVariant> value);

    QString filePath_;
    // Lives on the worker thread only; made there on first use.
    std::shared_ptr<std::unique_ptr<QSettings>> settings_;
    BackgroundWorker worker_;
};
