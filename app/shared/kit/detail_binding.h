#pragma once

#include "core/errors/failure_message.h"
#include "l10n/app_localizations.h"
#include "shared/components/detail_frame.h"
#include "shared/kit/detail_controller.h"

#include <memory>

// Ties a DetailFrame to the DetailController of its id: the frame loads through the controller
// after its first frame and on "Réessayer", shows its state, and builds the content with the
// feature's builder whenever the item changes (only an item with the frame's own id is shown).
//
//   auto* frame = new DetailFrame(l10n.twin(u"Site introuvable", u"Site not found"));
//   DetailBinding<Site>::bind(frame, detail, [this](const Site& s) { return buildContent(s); });
template <typename Item, typename Id = int>
class DetailBinding {
  public:
    using Controller = DetailController<Item, Id>;
    using Builder = std::function<QWidget*(const Item& item)>;

    static void bind(DetailFrame* frame, std::shared_ptr<Controller> controller, Builder build) {
        frame->setOnLoad([weak = std::weak_ptr<Controller>(controller)] {
            if (auto c = weak.lock()) {
                c->load();
            }
        });
        auto shown = std::make_shared<std::optional<Item>>();
        const Id id = controller->id();
        const auto idOf = controller->idOf();
        controller->watch(frame, [frame, build, shown, id, idOf](const DetailState<Item>& s) {
            std::optional<Item> own;
            if (s.item && idOf(*s.item) == id) {
                own = s.item;
            }
            if (own && own != *shown) {
                *shown = own;
                frame->setContent(build(*own));
            }
            DetailView view;
            view.started = s.started;
            view.isLoading = s.isLoading;
            if (s.error) {
                view.error = failureMessage(AppLocalizations::current(), *s.error);
            }
            view.hasItem = own.has_value();
            frame->render(view);
        });
    }
};
