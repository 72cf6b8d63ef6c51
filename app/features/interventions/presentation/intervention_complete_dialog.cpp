#include "features/interventions/presentation/intervention_complete_dialog.h"

#include "features/interventions/presentation/widgets/intervention_feedback_widget.h"
#include "l10n/app_localizations.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kContentWidth = 400;

// The page's submit of one body as the form's save; built outside coroutines.
FormModel::Save completionSave(InterventionCompleteDialog::Submit submit, QJsonObject body) {
    return [submit = std::move(submit), body = std::move(body)] {
        return submit(body);
    };
}

}  // namespace

InterventionCompleteDialog::InterventionCompleteDialog(const Intervention& intervention,
                                                       Submit submit, QWidget* parent)
    : QDialog(parent), submit_(std::move(submit)) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("completeInterventionDialog"));
    setWindowTitle(l10n.twin(u"Terminer l'intervention", u"Complete the intervention"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(14);
    auto* title = new QLabel(windowTitle());
    title->setProperty("role", QStringLiteral("dialogTitle"));
    outer->addWidget(title);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setFixedWidth(kContentWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* description =
        new QLabel(l10n.twin(u"Description : ", u"Description: ") + intervention.description);
    description->setObjectName(QStringLiteral("completeDescription"));
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setProperty("textStyle", QStringLiteral("bodySmall"));
    description->setProperty("tone", QStringLiteral("muted"));
    column->addWidget(description);

    resultEdit_ = new QPlainTextEdit;
    resultEdit_->setObjectName(QStringLiteral("completeResult"));
    resultEdit_->setPlaceholderText(
        l10n.twin(u"Décrivez le résultat de l'intervention", u"Describe the intervention result"));
    resultEdit_->setTabChangesFocus(true);
    resultEdit_->setFixedHeight(resultEdit_->fontMetrics().lineSpacing() * 3 + 20);
    resultField_ = new FormField(l10n.twin(u"Résultat *", u"Result *"), resultEdit_);
    column->addWidget(resultField_);
    // Spaces alone pass: only an empty result is missing.
    form_.bind(QStringLiteral("resultat"), resultField_,
               {FormRules::custom([](const QVariant& v) { return !v.toString().isEmpty(); },
                                  l10n.twin(u"Requis", u"Required"))});

    feedback_ = new InterventionFeedbackWidget;
    feedback_->setOnSatisfactionChanged([this](int rating) { satisfaction_ = rating; });
    feedback_->setOnFeedbackChanged([this](const QString& text) { comment_ = text; });
    column->addWidget(feedback_);
    form_.bind(QStringLiteral("satisfaction"), feedback_->ratingField());
    form_.bind(QStringLiteral("feedback"), feedback_->commentField());
    column->addStretch(1);
    scroll->setWidget(content);
    // The dialog's own white shows through, in both themes.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    scroll->setMinimumWidth(kContentWidth + 4);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("completeCancel"));
    cancel_->setProperty("variant", "text");
    complete_ = new QPushButton(l10n.twin(u"Terminer", u"Complete"));
    complete_->setObjectName(QStringLiteral("completeConfirm"));
    complete_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(complete_);
    outer->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(complete_, &QPushButton::clicked, this, [this] { complete(); });
    resize(kContentWidth + 56, 560);
}

QJsonObject InterventionCompleteDialog::payload(const QString& resultat,
                                                std::optional<int> satisfaction,
                                                const std::optional<QString>& feedback) {
    QJsonObject body{{QStringLiteral("resultat"), resultat}};
    if (satisfaction) {
        body.insert(QStringLiteral("satisfaction"), *satisfaction);
    }
    if (feedback && !feedback->isEmpty()) {
        body.insert(QStringLiteral("feedback"), *feedback);
    }
    return body;
}

QCoro::Task<void> InterventionCompleteDialog::complete() {
    if (form_.isSaving() || !form_.validate()) {
        co_return;
    }
    const QJsonObject body = payload(resultEdit_->toPlainText(), satisfaction_, comment_);
    if (!submit_) {
        result_ = body;
        accept();
        co_return;
    }
    QPointer<InterventionCompleteDialog> self(this);
    complete_->setEnabled(false);
    const bool stored = co_await form_.submit(completionSave(submit_, body));
    if (!self) {
        co_return;
    }
    self->complete_->setEnabled(true);
    if (stored) {
        self->result_ = body;
        self->accept();
        co_return;
    }
    // A refusal on the result stays for the user to correct; any other is told by the page.
    const std::optional<Failure>& refusal = self->form_.lastFailure();
    if (!refusal || !self->form_.showServerErrors(*refusal)) {
        self->reject();
    }
}

QCoro::Task<std::optional<QJsonObject>> InterventionCompleteDialog::ask(QWidget* parent,
                                                                        Intervention intervention,
                                                                        Submit submit) {
    QPointer<InterventionCompleteDialog> dialog =
        new InterventionCompleteDialog(intervention, std::move(submit), parent);
    dialog->setWindowModality(Qt::WindowModal);
    co_await DialogLatch::open(dialog.data());
    std::optional<QJsonObject> answer;
    if (dialog) {
        if (dialog->result() == QDialog::Accepted) {
            answer = dialog->result_;
        }
        dialog->deleteLater();
    }
    co_return answer;
}
