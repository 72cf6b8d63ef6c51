#pragma once

#include "core/errors/failure_message.h"
#include "core/router/route.h"
#include "l10n/app_localizations.h"
#include "shared/components/detail_frame.h"
#include "shared/kit/detail_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

class QStackedLayout;

// The page of an edit route opened by its address, without the item handed over: the detail
// frame's states (loading, the error with "Réessayer", the feature's "not found" text) until the
// item is loaded, then the form built from it in its place, once.
class EditRoutePage : public QWidget {
    Q_OBJECT
  public:
    explicit EditRoutePage(const QString& notFoundText, QWidget* parent = nullptr);

    DetailFrame* frame() const { return frame_; }
    QWidget* form() const { return form_; }
    bool formPending() const { return pending_; }

    // Builds the form in a later turn (never in the one that made the page) and shows it.
    void buildFormLater(std::function<QWidget*()> build);
    // Keeps what the page loads through alive as long as the page.
    void hold(std::shared_ptr<void> held) { held_ = std::move(held); }

  Q_SIGNALS:
    void formShown(QWidget* form);

  private:
    QStackedLayout* layout_;
    DetailFrame* frame_;
    QWidget* form_ = nullptr;
    bool pending_ = false;
    std::shared_ptr<void> held_;
};

// An edit route's page: the form of the item handed over at once, else an EditRoutePage loading
// the item through the DetailController of the route's id (`detail` is only read then). A
// controller holding more than the form's item (`Loaded`) says which part is the item (`pick`).
//
//   QWidget* siteEdit(const PageContext& c) {
//       return EditRoute<Site>::page(c.request, [&] { return c.container.read(siteDetail, id); },
//                                    l10n.twin(u"Site introuvable", …),
//                                    [&container, request = c.request](const Site& s) {…});
//   }
template <typename Item, typename Loaded = Item, typename Id = int>
struct EditRoute {
    using Controller = DetailController<Loaded, Id>;
    using Detail = std::function<std::shared_ptr<Controller>()>;
    using Form = std::function<QWidget*(const Item& item)>;
    using Pick = std::function<Item(const Loaded& loaded)>;

    static QWidget* page(const PageRequest& request, const Detail& detail,
                         const QString& notFoundText, Form form, Pick pick = {}) {
        if constexpr (std::is_same_v<Item, Loaded>) {
            if (!pick) {
                pick = [](const Loaded& loaded) {
                    return loaded;
                };
            }
        }
        if (const std::optional<Item> handed = request.extraAs<Item>()) {
            return form(*handed);
        }
        auto* page = new EditRoutePage(notFoundText);
        const std::shared_ptr<Controller> controller = detail();
        page->hold(controller);
        page->frame()->setOnLoad([weak = std::weak_ptr<Controller>(controller)] {
            if (auto c = weak.lock()) {
                c->load();
            }
        });
        const QPointer<EditRoutePage> self(page);
        const Id id = controller->id();
        const auto idOf = controller->idOf();
        controller->watch(page, [self, id, idOf, form, pick](const DetailState<Loaded>& s) {
            if (!self || self->form() || self->formPending()) {
                return;  // once built, the form owns the item: a later load does not rebuild it
            }
            DetailView view;
            view.started = s.started;
            view.isLoading = s.isLoading;
            if (s.item && idOf(*s.item) == id) {
                // The frame keeps its spinner until the form replaces it.
                view = {.started = true, .isLoading = true};
                self->frame()->render(view);
                self->buildFormLater([form, item = pick(*s.item)] { return form(item); });
                return;
            }
            if (s.error) {
                view.error = failureMessage(AppLocalizations::current(), *s.error);
            }
            self->frame()->render(view);
        });
        return page;
    }
};
