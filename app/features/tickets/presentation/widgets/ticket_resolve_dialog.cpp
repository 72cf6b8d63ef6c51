#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"

#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "l10n/app_localizations.h"
#include "shared/components/modal_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kStar = 28;
constexpr int kLines = 4;

}  // namespace

TicketResolveDialog::TicketResolveDialog(OnResolve onResolve, QWidget* parent)
    : QFrame(parent), onResolve_(std::move(onResolve)) {
    setObjectName(QStringLiteral("ticketResolveDialog"));
    setProperty("card", true);
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* title = new QLabel(l10n.twin(u"Résoudre le ticket", u"Resolve ticket"));
    title->setProperty("role", QStringLiteral("dialogTitle"));
    column->addWidget(title);
    auto* prompt = new QLabel(
        l10n.twin(u"Décrivez la solution apportée :", u"Describe the solution provided:"));
    prompt->setProperty("textStyle", QStringLiteral("bodyMedium"));
    column->addWidget(prompt);

    solution_ = new QPlainTextEdit;
    solution_->setObjectName(QStringLiteral("solution"));
    solution_->setPlaceholderText(QStringLiteral("Solution..."));
    solution_->setTabChangesFocus(true);
    solution_->setFixedHeight(solution_->fontMetrics().lineSpacing() * kLines + 18);
    column->addWidget(solution_);

    rating_ = new TicketSatisfactionRating(std::nullopt, false, kStar);
    connect(rating_, &TicketSatisfactionRating::changed, this,
            [this](int rating) { rating_->setValue(rating); });
    column->addWidget(rating_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelResolve"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    connect(cancel_, &QPushButton::clicked, this, &TicketResolveDialog::closeRequested);
    buttons->addWidget(cancel_);
    resolve_ = new QPushButton(l10n.twin(u"Résoudre", u"Resolve"));
    resolve_->setObjectName(QStringLiteral("confirmResolve"));
    connect(resolve_, &QPushButton::clicked, this, [this] { resolve(); });
    buttons->addWidget(resolve_);
    column->addLayout(buttons);
}

void TicketResolveDialog::resolve() {
    const QString solution = solution_->toPlainText().trimmed();
    if (solution.isEmpty()) {
        return;
    }
    const std::optional<int> satisfaction = rating_->value();
    const OnResolve onResolve = onResolve_;
    emit closeRequested();
    if (onResolve) {
        onResolve(solution, satisfaction);
    }
}

ModalOverlay* TicketResolveDialog::open(QWidget* anchor, OnResolve onResolve) {
    auto* dialog = new TicketResolveDialog(std::move(onResolve));
    ModalOverlay::Options options;
    options.maxWidth = 520;
    ModalOverlay* overlay = ModalOverlay::open(anchor, dialog, options);
    QObject::connect(dialog, &TicketResolveDialog::closeRequested, overlay, &ModalOverlay::dismiss);
    return overlay;
}
