/*
 * Keeps a button's text, icon, enabled state and spinner in line with a model's saving state. The
 * setters store a value and call render(), as does the model's savingChanged signal, and render()
 * works out the whole look afresh from the stored fields. No caller therefore needs a particular
 * order of calls.
 */
#include "shared/components/form_submit_button.h"

#include "l10n/app_localizations.h"
#include "shared/components/busy_indicator.h"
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

void FormSubmitButton::setSavingText(QString text) {
    savingText_ = std::move(text);
    render();
}

void FormSubmitButton::setIdleIcon(QIcon icon, bool spinner) {
    idleIcon_ = std::move(icon);
    if (spinner && !spinner_) {
        spinner_ = new BusyIndicator(18, this);
        spinner_->hide();
    }
    render();
}

bool FormSubmitButton::isSpinning() const {
    // True only when the button is itself on screen, since isVisible() depends on the ancestors
    // too.
    return spinner_ && spinner_->isVisible();
}

void FormSubmitButton::render() {
    // The guarded pointer turns null if the model is destroyed first, which then counts as not
    // saving.
    const bool saving = model_ && model_->isSaving();
    setEnabled(allowed_ && !saving);
    const QString savingText =
        savingText_.isEmpty() ? AppLocalizations::current().twin(u"Enregistrement…", u"Saving…")
                              : savingText_;
    setText(saving ? savingText : idleText_);
    setIcon(saving ? QIcon() : idleIcon_);
    if (spinner_) {
        spinner_->move(16, (height() - spinner_->height()) / 2);
        spinner_->setVisible(saving);
    }
}
