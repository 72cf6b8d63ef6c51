/*
 * Collects the result, rating and comment that end an intervention and closes with the JSON body
 * built from them. ask() opens the dialog and waits for it to close; the confirm button runs
 * complete(), which validates the form, builds the body, and then either closes at once or awaits
 * the caller's submit. result_ carries the body from complete() to ask(), so it is set before the
 * dialog can close and emptied again when the submit fails.
 */
#include "features/interventions/presentation/intervention_complete_dialog.h"

#include "features/interventions/presentation/widgets/intervention_feedback_widget.h"
#include "l10n/app_localizations.h"
#include "shared/components/dialog_latch.h"
#include "shared/components/form_field.h"
#include "shared/components/styled_label.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kContentWidth = 400;

// The page's submit of one body as the form's save; built outside coroutines.
FormModel::Save completionSave(InterventionCompleteDialog::Submit submit, QJsonObject body) {
    // The lambda owns the submit and the body, so it needs nothing from the dialog, and it passes
    // a copy of the body on each call.
    return [submit = std::move(submit), body = std::move(body)] {
        return submit(body);
    };
}

}  // namespace

InterventionCompleteDialog::InterventionCompleteDialog(const Intervention& intervention,
                                                       Submit submit, QWidget* parent)
    : DialogFrame(l10n().twin(u"Terminer l'intervention", u"Complete the intervention"),
                  {.width = kContentWidth + 58,
                   .height = 560,
                   .scrolls = true,
                   .confirmText = l10n().twin(u"Terminer", u"Complete"),
                   .busyText = l10n().twin(u"Finalisation…", u"Completing…")},
                  parent),
      submit_(std::move(submit)) {
    setObjectName(QStringLiteral("completeInterventionDialog"));
    QLabel* description = StyledLabel::wrapped(
        l10n().twin(u"Description : ", u"Description: ") + intervention.description, "bodySmall",
        "muted");
    description->setObjectName(QStringLiteral("completeDescription"));
    body()->addWidget(description);

    using Field = EntityField<Completion>;
    // Spaces alone pass, and the result goes as typed: only an empty one is missing.
    form_.row(
        {Field::custom(
             {QStringLiteral("resultat"), FieldKind::multiLine,
              l10n().twin(u"Résultat *", u"Result *")},
             [](const Completion& c) { return QVariant(c.resultat); },
             [](Completion& c, const QVariant& v) { c.resultat = v.toString(); })
             .rule(FormRules::custom([](const QVariant& v) { return !v.toString().isEmpty(); },
                                     l10n().twin(u"Requis", u"Required")))
             .placeholder(l10n().twin(u"Décrivez le résultat de l'intervention",
                                      u"Describe the intervention result"))});
    feedback_ = new InterventionFeedbackWidget;
    form_.widget(feedback_);
    // The rating and the comment are not part of Completion, so they are bound to the model by
    // hand. completion() reads them back under these names, and complete() matches refused fields
    // against them.
    form_.model().bind(QStringLiteral("satisfaction"), feedback_->ratingField());
    form_.model().bind(QStringLiteral("feedback"), feedback_->commentField());
    body()->addWidget(form_.body());
    body()->addStretch(1);
    follow(form_.model());
    setOnConfirm([this] { complete(); });
}

QPlainTextEdit* InterventionCompleteDialog::resultEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("resultat")));
}

FormField* InterventionCompleteDialog::resultField() const {
    return form_.body()->field(QStringLiteral("resultat"));
}

QJsonObject InterventionCompleteDialog::payload(const QString& resultat,
                                                std::optional<int> satisfaction,
                                                const std::optional<QString>& feedback) {
    QJsonObject body{{QStringLiteral("resultat"), resultat}};
    // What is absent leaves its key out instead of sending null: "OK" with a rating of 4 and an
    // empty comment gives {"resultat": "OK", "satisfaction": 4}.
    if (satisfaction) {
        body.insert(QStringLiteral("satisfaction"), *satisfaction);
    }
    if (feedback && !feedback->isEmpty()) {
        body.insert(QStringLiteral("feedback"), *feedback);
    }
    return body;
}

QJsonObject InterventionCompleteDialog::completion() const {
    const FormModel& model = form_.model();
    const QVariant rating = model.value(QStringLiteral("satisfaction"));
    // An invalid QVariant means no rating was chosen. It is tested first because toInt() would
    // turn it into 0, which would then be sent as a rating.
    return payload(form_.apply({}).resultat,
                   rating.isValid() ? std::optional<int>(rating.toInt()) : std::nullopt,
                   model.text(QStringLiteral("feedback")));
}

QCoro::Task<void> InterventionCompleteDialog::complete() {
    if (isBusy() || !form_.model().validate()) {
        co_return;
    }
    const QJsonObject sent = completion();
    // Without a submit there is nothing to wait for: the body is kept and the dialog closes
    // accepted.
    if (!submit_) {
        result_ = sent;
        accept();
        co_return;
    }
    // The dialog may be destroyed during the await, so its members are touched afterwards only
    // once this pointer has been checked.
    QPointer<InterventionCompleteDialog> self(this);
    result_ = sent;  // read as the dialog closes accepted
    const bool stored = co_await submit(form_.model(), completionSave(submit_, sent),
                                        l10n().twin(u"Échec de la finalisation de l'intervention",
                                                    u"The intervention could not be completed"));
    if (!self) {
        co_return;
    }
    // The body stays in result_, where ask() reads it.
    if (stored) {
        co_return;
    }
    self->result_.reset();
    // A refusal on the fields stays for the person to correct; any other is told by the page.
    const std::optional<Failure>& refusal = self->form_.model().lastFailure();
    bool onFields = false;
    if (refusal) {
        for (auto it = refusal->fieldErrors().cbegin(); it != refusal->fieldErrors().cend(); ++it) {
            // One error whose key names a field of this form is enough to keep the dialog open.
            // Errors on unknown keys alone have no field to show under, so the dialog is rejected.
            onFields = onFields || self->form_.model().field(it.key()) != nullptr;
        }
    }
    if (!onFields) {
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
    // The pointer is null when the parent destroyed the dialog while it was open; the answer then
    // stays empty.
    if (dialog) {
        if (dialog->result() == QDialog::Accepted) {
            answer = dialog->result_;
        }
        // Deletion waits for the event loop, so dialog code still on the call stack can finish
        // first.
        dialog->deleteLater();
    }
    co_return answer;
}
