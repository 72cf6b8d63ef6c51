#pragma once

#include <QIcon>
#include <QPointer>
#include <QPushButton>

class BusyIndicator;
class FormModel;

// A form page's save button, filled in the theme's primary: it follows its FormModel (disabled,
// saying "Enregistrement…" or the page's words, while a save runs) and whether the person may
// save at all.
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
    // What it says while a save runs (by default "Enregistrement…").
    void setSavingText(QString text);
    // The icon before its text while no save runs; while one runs, none, or with `spinner` a
    // turning ring in its place.
    void setIdleIcon(QIcon icon, bool spinner = false);
    bool isSpinning() const;

  private:
    void render();

    QString idleText_;
    QString savingText_;
    QIcon idleIcon_;
    BusyIndicator* spinner_ = nullptr;
    QPointer<FormModel> model_;
    bool allowed_ = true;
};
