#pragma once

#include "features/auth/domain/user_session.h"
#include "features/software/domain/software.h"
#include "features/software/presentation/software_notifier.h"
#include "shared/components/confirm_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListPageScaffold;
class Navigator;
class PremiumEmptyState;
class QLineEdit;
class QPushButton;
class QScrollArea;
class SessionSource;
class SnackBarPresenter;
class SoftwareCard;

// The software catalogue: every entry the server sends, searched here as one types (name or
// description, any case), shown as a pinned section first and then one section per category
// with its count. Each card downloads its tool; someone who may manage the catalogue also adds,
// edits (on the form page) and deletes (here, after a confirmation).
class SoftwareListPage : public QWidget {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<SoftwareNotifier> softwares;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing to manage
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // the shell's; none: nothing shown
    };
    // One section: the pinned entries (no category) or the unpinned ones of a category.
    struct Section {
        std::optional<SoftwareCategory> category;
        QList<Software> entries;

        bool operator==(const Section&) const = default;
    };

    explicit SoftwareListPage(Dependencies dependencies, QWidget* parent = nullptr);
    ~SoftwareListPage() override;

    // Seams: the confirmation and the opening of links.
    void setConfirm(ConfirmSeam confirm) { confirm_ = std::move(confirm); }
    void setOpenUrl(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

    // Whether an entry's name, else its description, holds `query` (already in lower case).
    static bool matches(const Software& software, const QString& query);
    // The sections of the entries that match, in list order: the pinned ones first (when any),
    // then each category in its order that has unpinned entries.
    static QList<Section> sectionsOf(const QList<Software>& softwares, const QString& query);

    ListPageScaffold* scaffold() const { return scaffold_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* addButton() const { return addButton_; }
    PremiumEmptyState* emptyState() const { return empty_; }
    QList<SoftwareCard*> cards() const;
    // The section headers as shown: title and count ("" without one).
    QList<QPair<QString, QString>> sectionHeaders() const;

    void openForm(std::optional<Software> software);
    void confirmDelete(const Software& software);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildHero();
    QWidget* buildSearch();
    QWidget* buildContent(bool desktop);
    void render();
    void renderSections();
    bool mayManage() const;
    void notice(const QString& text, bool error);
    void queuedNotice(const QString& text);
    QCoro::Task<void> runDelete(Software software);

    Dependencies deps_;
    ConfirmSeam confirm_;
    std::function<void(const QUrl&)> openUrl_;
    ListPageScaffold* scaffold_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* addButton_ = nullptr;
    PremiumEmptyState* empty_ = nullptr;
    QPointer<QWidget> sections_;
    bool desktop_ = false;
    QString query_;
    QList<Section> shown_;
    bool shownManage_ = false;
    bool built_ = false;
    std::optional<UserSession> session_;
};
