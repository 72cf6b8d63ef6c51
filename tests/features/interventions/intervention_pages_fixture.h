/*
 * Gives tests of the intervention form and detail pages a ready page on the seeded fake server,
 * with its side effects recorded. Opening a page signs in, builds it with the recording navigator,
 * and shows it; the detail page also gets recorded snack bars and a scripted answer to its
 * questions. Tests then act on the page and read the recorded locations, messages and questions.
 * The fixture owns the pages, so a returned pointer lasts until the same kind of page is opened
 * again or the test ends.
 */
#pragma once

#include "core/router/navigator.h"
#include "features/interventions/presentation/intervention_detail_page.h"
#include "features/interventions/presentation/intervention_form_page.h"
#include "features/interventions/presentation/widgets/intervention_picker_field.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "interventions_app_fixture.h"
#include "shared/components/detail_frame.h"
#include "shared/components/form_body.h"

#include <QPushButton>

#include <any>

// What a page asked of the router.
class InterventionRecordingNavigator : public Navigator {
  public:
    // Recorded just as push is, so a test cannot tell the two apart. The extra has the same index
    // as its location.
    void go(const QString& location, std::any extra = {}) override {
        pushed.append(location);
        extras.append(std::move(extra));
    }
    void push(const QString& location, std::any extra = {}) override {
        pushed.append(location);
        extras.append(std::move(extra));
    }
    // Counts the call but leaves the locations alone, so currentLocation still gives the last one
    // asked for.
    void pop() override { ++pops; }
    bool canPop() const override { return true; }
    QString currentLocation() const override {
        return pushed.isEmpty() ? QString() : pushed.last();
    }

    QStringList pushed;
    QList<std::any> extras;
    int pops = 0;
};

class InterventionRecordingSnackBars : public SnackBarPresenter {
  public:
    void showSnackBar(const QString& text, SnackBarKind kind) override {
        shown.append({text, kind});
    }
    QList<QPair<QString, SnackBarKind>> shown;
};

// A form page's editor, by the server's name for its field.
template <typename Editor>
Editor* fieldEditor(InterventionFormPage* page, const char* name) {
    // The cast gives null when the field's editor is of another type, so a wrong Editor shows up
    // as a null pointer.
    return qobject_cast<Editor*>(page->fields()->editor(QString::fromLatin1(name)));
}

// The form and detail pages as the application wires them, on the seeded fake server, with their
// navigation and messages recorded.
class InterventionPagesFixture : public InterventionsAppFixture {
  protected:
    // The pages go first because they use the notifier and the container, which the base fixture
    // may take down. Member destructors would run too late, after this method.
    void TearDown() override {
        detail_.reset();
        form_.reset();
        InterventionsAppFixture::TearDown();
    }

    // Without an intervention the form is for a new one, otherwise it edits the one given. It
    // returns as soon as the form is shown, without waiting for any load.
    InterventionFormPage* openForm(std::optional<Intervention> intervention = std::nullopt,
                                   const QString& email = QStringLiteral("admin@korvane.example")) {
        signIn(email);
        form_ = std::make_unique<InterventionFormPage>(
            InterventionFormPage::Dependencies{notifier(), &navigator_, clock_},
            std::move(intervention));
        form_->resize(1280, 800);
        form_->show();
        return form_.get();
    }

    InterventionDetailPage* openDetail(
        int id, const QString& email = QStringLiteral("admin@korvane.example"), int width = 1280) {
        signIn(email);
        detail_ = std::make_unique<InterventionDetailPage>(
            InterventionDetailPage::Dependencies{
                notifier(), container_.read(interventionDetailProvider, id),
                container_.read(sessionProvider), &navigator_, snackBars_},
            id);
        // The answer is read when the question is asked, so a test can change answer_ after
        // opening the page.
        detail_->confirmed().setConfirm([this](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
            asked_.append(q);
            co_return answer_;
        });
        // A few milliseconds for each step keep the tests from waiting through the normal delays.
        detail_->confirmed().setTimings(
            {std::chrono::milliseconds(10), std::chrono::milliseconds(10),
             std::chrono::milliseconds(10), std::chrono::milliseconds(5),
             std::chrono::milliseconds(5)});
        detail_->resize(width, 800);
        detail_->show();
        // loadRequested is part of the test because isDetailLoading is also false before the load
        // has begun. The wait ends once the load was asked for, is over, and the frame shows
        // something else than its loading body.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return detail_->frame()->loadRequested() && !notifier()->state().isDetailLoading &&
                   detail_->frame()->body() != DetailFrame::Body::loading;
        }));
        return detail_.get();
    }

    // Sends a row of the seeded world to the state it should start from.
    void setRow(int id, const QJsonObject& changes) {
        // Changes the server's table and not a page, so call it before the page loads the row.
        ASSERT_TRUE(world_->table(QStringLiteral("interventions")).update(id, changes));
    }

    // Declared ahead of the pages, which hold its address, so it is destroyed after them.
    InterventionRecordingNavigator navigator_;
    std::shared_ptr<InterventionRecordingSnackBars> snackBars_ =
        std::make_shared<InterventionRecordingSnackBars>();
    std::unique_ptr<InterventionFormPage> form_;
    std::unique_ptr<InterventionDetailPage> detail_;
    QList<ConfirmQuestion> asked_;
    // What a confirmation answers; set it to false to test a refusal.
    bool answer_ = true;
};
