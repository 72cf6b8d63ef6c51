#pragma once

#include "features/suppliers/domain/fournisseur.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseurs_notifier.h"
#include "shared/components/list_screen.h"

#include <functional>
#include <memory>
#include <optional>

class Navigator;
class SessionSource;

// The supplier directory, outside the shell: the hero with the counts and "Ajouter un
// fournisseur", the search (sent to the server) and the status filter (applied here, on the
// whole directory), the list as a table or as cards, the form dialog and the deletion (one at a
// time).
class FournisseurListPage : public ListScreen<Fournisseur> {
    Q_OBJECT
  public:
    using OpenForm = std::function<QCoro::Task<FournisseurFormEnding>(
        QWidget* parent, std::shared_ptr<FournisseursNotifier> fournisseurs,
        std::optional<Fournisseur> fournisseur)>;
    struct Dependencies {
        std::shared_ptr<FournisseursNotifier> fournisseurs;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        Navigator* navigator = nullptr;
        std::optional<QString> backTo;  // where the page goes back to when nothing is under it
    };

    explicit FournisseurListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // Seam: the form.
    void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

    // The suppliers whose flag equals the filter, in the loaded order; all without a filter.
    static QList<Fournisseur> visible(const QList<Fournisseur>& all, std::optional<bool> actif);
    static ConfirmQuestion deleteQuestion(const Fournisseur& fournisseur);

    FilterChoice* statusChoice() const { return filterChoice(0); }
    std::optional<bool> actifFilter() const { return actifFilter_; }

    void openForm(std::optional<Fournisseur> fournisseur);
    void confirmDelete(const Fournisseur& fournisseur) { removeItem(fournisseur); }
    // The status filter works on what is loaded; the server is not asked.
    void setActifFilter(std::optional<bool> actif);

  private:
    QCoro::Task<void> runForm(std::optional<Fournisseur> fournisseur);
    ListFeed<Fournisseur> feed();
    QList<ListPageHeroStat> heroStats() const;

    Dependencies deps_;
    OpenForm openForm_;
    std::optional<bool> actifFilter_;
};
