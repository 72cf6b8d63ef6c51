#include "shared/components/form_submit_button.h"

#include "l10n/app_localizations.h"
#include "shared/kit/form_model.h"

FormSubmitButton::FormSubmitButton(QString text, FormModel& model, QWidget* parent)
    : QPushButton(parent), idleText_(std::move(text)), model_(&model) {
    setObjectName(QStringLiteral("submit"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&model, &FormModel::savingChanged, this, [this] { render(); });
    render();
}

void FormSubmitButton::setAllowed(bool allowed) {
    allowed_ = allowed;
    render();
}

void FormSubmitButton::render() {
    const bool saving = model_ && model_->isSaving();
    setEnabled(allowed_ && !saving);
    setText(saving ? AppLocalizations::current().twin(u"Enregistrement…", u"Saving…") : idleText_);
}
