#pragma once

#include "core/errors/result.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class AppLocalizations;
class BusyButton;
class ChangePasswordUseCase;
class FormField;
class Navigator;
class PasswordField;
class QToolButton;

// The change of the signed-in user's password, at /password (inside the shell): the current
// password, the new one and its confirmation, each with its own eye button. Reached after a
// sign-in with a temporary password, and from the profile and settings pages.
class ChangePasswordPage : public QWidget {
    Q_OBJECT
  public:
    enum Field { current = 0, fresh = 1, confirmation = 2 };
    // The messages under the three fields (none when a field passes). Nothing is trimmed.
    struct Errors {
        std::optional<QString> current;
        std::optional<QString> fresh;
        std::optional<QString> confirmation;
        bool ok() const { return !current && !fresh && !confirmation; }
    };

    ChangePasswordPage(std::shared_ptr<ChangePasswordUseCase> useCase, Navigator& navigator,
                       QWidget* parent = nullptr);
    ~ChangePasswordPage() override;

    static Errors check(const AppLocalizations& l10n, const QString& current, const QString& fresh,
                        const QString& confirmation);

    // Validates the form and runs the change: the main button.
    void submit();
    // The back arrow, and the end of a successful change: back to the previous page, else to the
    // profile.
    void leave();

    PasswordField* field(Field which) const;
    FormField* formField(Field which) const;
    BusyButton* submitButton() const { return submit_; }
    QToolButton* backButton() const { return back_; }
    bool isSubmitting() const { return submitting_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void setSubmitting(bool submitting);
    void finish(const Result<void>& result);
    QCoro::Task<void> change(QString current, QString fresh);

    std::shared_ptr<ChangePasswordUseCase> useCase_;
    Navigator& navigator_;
    std::array<FormField*, 3> fields_{};
    BusyButton* submit_ = nullptr;
    QToolButton* back_ = nullptr;
    bool submitting_ = false;
};
