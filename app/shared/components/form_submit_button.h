#pragma once

#include <QPointer>
#include <QPushButton>

class FormModel;

// A form page's save button, filled in the theme's primary: it follows its FormModel (disabled,
// saying "Enregistrement…", while a save runs) and whether the person may save at all.
//
//   submit_ = new FormSubmitButton(l10n.twin(u"Créer", u"Create"), form_.model());
//   submit_->setAllowed(session.may(SiteAbility::create));
//   connect(submit_, &QPushButton::clicked, this, [this] { submit(); });
class FormSubmitButton : public QPushButton {
    Q_OBJECT
  public:
    FormSubmitButton(QString text, FormModel& model, QWidget* parent = nullptr);

    void setAllowed(bool allowed);
    bool isAllowed() const { return allowed_; }
    // What the button says while no save runs.
    QString idleText() const { return idleText_; }

  private:
    void render();

    QString idleText_;
    QPointer<FormModel> model_;
    bool allowed_ = true;
};
