#include "core/updates/app_update_flow.h"

#include "core/updates/update_available_dialog.h"
#include "l10n/app_localizations.h"

std::shared_ptr<AppUpdateFlow> AppUpdateFlow::standard(std::shared_ptr<AppUpdateChecker> checker,
                                                       ShowError showError) {
    return std::make_shared<AppUpdateFlow>(std::move(checker), &UpdateAvailableDialog::ask,
                                           &openUpdateDownloadUrl, std::move(showError));
}

QCoro::Task<void> AppUpdateFlow::run(QPointer<QWidget> shell) {
    auto checker = checker_;
    auto ask = ask_;
    auto open = open_;
    auto showError = showError_;
    const ApiResult<std::optional<AppUpdateInfo>> pending = co_await checker->pendingUpdate();
    // A shell gone or no longer shown (signed out meanwhile, the sign-in page in front) is asked
    // nothing: the check comes again with the next session.
    if (!pending || !*pending || !shell || !shell->isVisible()) {
        co_return;
    }
    const AppUpdateInfo info = **pending;
    const std::optional<QString> link = info.downloadUrl();
    if (!link) {
        co_return;  // nothing to download here: checked again next time
    }
    const std::optional<bool> answer = co_await ask(shell.data(), info);
    // Whatever the answer, this version is not offered again.
    co_await checker->markNotified(info.version);
    if (answer.value_or(false) && shell) {
        const bool opened = open(*link);
        if (!opened && shell && showError) {
            showError(
                AppLocalizations::current().twin(u"Impossible d'ouvrir le lien de téléchargement.",
                                                 u"Unable to open the download link."));
        }
    }
}
