#pragma once

#include "features/software/domain/software.h"
#include "features/software/presentation/software_notifier.h"
#include "features/software/presentation/software_sections.h"
#include "shared/components/list_screen.h"

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class Navigator;
class SessionSource;
class SnackBarPresenter;

// The software catalogue: every entry the server sends, searched here as one types (name or
// description, any case), shown as a pinned section first and then one section per category
// with its count, inside the list screen's frame. Each card downloads its tool; someone who may
// manage the catalogue also adds, edits (on the form page) and deletes (here, after a question).
class SoftwareListPage : public ListScreen<Software> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<SoftwareNotifier> softwares;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing to manage
        Navigator* navigator = nullptr;
        SnackBarPresenter* snackBars = nullptr;  // the shell's; none: nothing shown
    };
    using Section = SoftwareSections::Section;

    explicit SoftwareListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // Seam: the opening of links.
    void setOpenUrl(std::function<void(const QUrl&)> open) { openUrl_ = std::move(open); }

    static bool matches(const Software& software, const QString& query) {
        return SoftwareSections::matches(software, query);
    }
    static QList<Section> sectionsOf(const QList<Software>& softwares, const QString& query) {
        return SoftwareSections::sectionsOf(softwares, query);
    }

    QList<SoftwareCard*> cards() const;
    // The section headers as shown: title and count ("" without one).
    QList<QPair<QString, QString>> sectionHeaders() const;

    void openForm(std::optional<Software> software);

  protected:
    void showItems() override;

  private:
    SoftwareCard::Actions cardActions(const Software& entry, bool manage);
    ListFeed<Software> feed();

    Dependencies deps_;
    std::function<void(const QUrl&)> openUrl_;
    QPointer<SoftwareSections> sections_;
    QString typed_;
};
