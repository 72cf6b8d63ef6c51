#pragma once

#include "features/tickets/domain/ticket.h"
#include "features/tickets/domain/ticket_keyword_analysis.h"
#include "shared/components/entity_form.h"
#include "shared/components/form_submit_button.h"
#include "shared/kit/form_save_ending.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>
#include <optional>

class FormField;
class ListPageHero;
class Navigator;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SnackBarPresenter;
class TicketAnalysisPanel;
class TicketNotifier;

// The page that opens a help-desk ticket or edits one: subject, category, priority and
// description, described on the kit's EntityForm. While the person types, the keyword analysis
// picks the category and priority the text suggests and shows why. A save that succeeds, or that
// was queued for want of network, closes the page and says so; one that fails keeps the form as
// it was and says why.
class TicketFormPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<TicketNotifier> tickets;
        std::shared_ptr<SnackBarPresenter> snackBars;  // none: messages are not shown
        Navigator* navigator = nullptr;
    };

    // With a ticket: edits it; without: creates one.
    TicketFormPage(Dependencies dependencies, std::optional<Ticket> ticket,
                   QWidget* parent = nullptr);
    ~TicketFormPage() override;

    bool isEditing() const { return ticket_.has_value(); }
    TicketCategory selectedCategory() const { return built().categorie; }
    TicketPriority selectedPriority() const { return built().priorite; }
    const TicketKeywordAnalysis& analysis() const { return analysis_; }
    // The ticket the fields describe, and the body a save sends: trimmed texts and the choices.
    Ticket built() const;
    QJsonObject body() const;

    ListPageHero* hero() const { return hero_; }
    QLineEdit* subjectEdit() const;
    QPlainTextEdit* descriptionEdit() const;
    QComboBox* categoryBox() const;
    QComboBox* priorityBox() const;
    FormField* subjectField() const;
    FormField* descriptionField() const;
    TicketAnalysisPanel* analysisPanel() const { return panel_; }
    QPushButton* submitButton() const { return submit_; }
    FormModel& form() { return form_.model(); }

    QCoro::Task<bool> submit();

  Q_SIGNALS:
    // The page asked to close itself after a save (true) or a queued one (false).
    void closed(bool saved);

  private:
    void describe();
    void analyse();
    FormModel::Save saveOf(std::optional<int> id) const;
    void notify(const QString& text, bool isError);
    FormSaveEnding ending();

    Dependencies deps_;
    std::optional<Ticket> ticket_;
    EntityForm<Ticket> form_;
    TicketKeywordAnalysis analysis_;
    ListPageHero* hero_ = nullptr;
    TicketAnalysisPanel* panel_ = nullptr;
    FormSubmitButton* submit_ = nullptr;
};
