/*
 * Builds a modal confirmation dialog in code and turns its outcome into an awaitable bool. The
 * constructor lays out the texts and wires the two buttons to reject() and accept(). ask() creates
 * the dialog, opens it, suspends until it finishes and compares the result code with Accepted.
 */
#include "shared/shell/logout_dialog.h"

#include "core/theme/app_colors.h"
#include "features/offline/presentation/pending_writes_warning.h"
#include "l10n/app_localizations.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

LogoutDialog::LogoutDialog(Language language, int pendingWrites, QWidget* parent)
    : QDialog(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    // Two ways lead to French: the caller forces it, or the current localization is French. With
    // Language::current, a localization that is not French gets the English texts.
    const bool french = language == Language::french || l10n.isFrench();
    const auto text = [french](QStringView fr, QStringView en) {
        return (french ? fr : en).toString();
    };
    setObjectName(QStringLiteral("logoutDialog"));
    setModal(true);
    setWindowTitle(text(u"Déconnexion", u"Log out"));

    auto* title = new QLabel(text(u"Déconnexion", u"Log out"), this);
    title->setProperty("role", QStringLiteral("dialogTitle"));
    auto* message = new QLabel(
        text(u"Voulez-vous vraiment vous déconnecter ?", u"Are you sure you want to log out?"),
        this);
    message->setObjectName(QStringLiteral("logoutMessage"));
    message->setWordWrap(true);
    message->setMinimumWidth(320);
    QLabel* warning = nullptr;
    // The string declared here hides the `text` lambda within this block. An empty one creates no
    // label, so `warning` stays null and the layout step below skips it.
    if (const QString text = offlinePendingWritesWarning(pendingWrites, french); !text.isEmpty()) {
        warning = new QLabel(text, this);
        warning->setObjectName(QStringLiteral("logoutPendingWarning"));
        warning->setTextFormat(Qt::PlainText);
        warning->setWordWrap(true);
        warning->setMaximumWidth(420);
        // The secondary orange, deepened to read as text on either theme's surface.
        QPalette palette;
        // darker(115) divides the colour's HSV value by 1.15, so a value of 230 becomes 200.
        palette.setColor(QPalette::WindowText, AppColors::color(AppColors::secondary).darker(115));
        warning->setPalette(palette);
    }

    auto* cancel = new QPushButton(text(u"Annuler", u"Cancel"), this);
    cancel->setObjectName(QStringLiteral("logoutCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* confirm = new QPushButton(text(u"Se déconnecter", u"Log out"), this);
    confirm->setObjectName(QStringLiteral("logoutConfirm"));
    confirm->setProperty("fill", QStringLiteral("error"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(message);
    if (warning) {
        layout->addWidget(warning);
    }
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

QCoro::Task<bool> LogoutDialog::ask(QWidget* parent, Language language, int pendingWrites) {
    // Deleted only after the answer is read: the resumption of this coroutine is delivered through
    // the dialog, so deleting it on close would lose the answer.
    QPointer<LogoutDialog> dialog = new LogoutDialog(language, pendingWrites, parent);
    // open() returns at once, without the nested event loop of exec(). The dialog cannot finish
    // before the next line waits for it, because control has not yet gone back to the event loop.
    dialog->open();
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return code == QDialog::Accepted;
}
