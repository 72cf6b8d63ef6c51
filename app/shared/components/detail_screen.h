#pragma once

#include "shared/components/detail_frame.h"
#include "shared/components/detail_sheet.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/detail_binding.h"
#include "shared/kit/file_export.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class Clock;

// A detail page from a description: the kit's DetailFrame (loading, the error with "Réessayer",
// the feature's "not found" text) over the DetailController of its id, and, once the item is
// there, the DetailSheet of what the feature's `describe` says of it, rebuilt only when the item
// changes. Deleting goes through the page's ConfirmedRunner and closes the page once done; files
// (a receipt, a document) go through FileExport under their own name, opened once saved.
//
//   auto* screen = new DetailScreen({.notFoundText = l10n.twin(u"Site introuvable", …),
//                                    .close = [navigator] { navigator->pop(); }, …});
//   screen->bind<Site>(detail, [this](const Site& s) { return describe(s); });
//   // in describe(): {.name = "delete", …, .allowed = session.may(SiteAbility::remove),
//   //                 .run = [this, id] { screen_->remove(question, action, success); }}
class DetailScreen : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString notFoundText;
        std::function<void()> close;         // leaves the page (the navigator's pop)
        ScreenNotice notice;                 // the page's snack bars
        std::shared_ptr<const Clock> clock;  // none: the system's
        FileExport::Save save;               // none: the user's folder
        FileExport::Open open;               // none: the person's program
        ConfirmSeam confirm;                 // none: the desktop's question
        int twoColumnsFrom = 960;
    };

    explicit DetailScreen(Options options, QWidget* parent = nullptr);

    // Shows `controller`'s item as `describe` says, through the frame's states.
    template <typename Item, typename Id = int>
    void bind(std::shared_ptr<DetailController<Item, Id>> controller,
              std::function<DetailDescription(const Item&)> describe) {
        const QPointer<DetailScreen> self(this);
        DetailBinding<Item, Id>::bind(frame_, std::move(controller),
                                      [self, describe](const Item& item) -> QWidget* {
                                          if (!self) {
                                              return nullptr;
                                          }
                                          self->redescribe_ = [describe, item] {
                                              return describe(item);
                                          };
                                          return self->present(describe(item));
                                      });
    }

    // Describes the item shown again (what the person may do changed with the session).
    void refresh();

    // Asks `question`; on yes runs `action` behind the save dialog and, when it succeeded,
    // closes the page. One at a time.
    QCoro::Task<ConfirmedOutcome> remove(ConfirmQuestion question, SaveAction action,
                                         QString successMessage, SaveProgressOptions options = {});
    // Downloads, saves under `fileName`, opens the file, and says how it went in `texts`' words.
    // One file at a time.
    QCoro::Task<Result<QString>> saveFile(ExportFormat format, FileExport::Download download,
                                          QString fileName, FileExport::Texts texts);

    DetailFrame* frame() const { return frame_; }
    DetailSheet* sheet() const { return sheet_; }
    ConfirmedRunner& confirmed() { return confirmed_; }
    FileExport* files() const { return files_; }
    bool isRemoving() const { return removing_; }

  private:
    QWidget* present(DetailDescription description);

    Options options_;
    DetailFrame* frame_;
    QPointer<DetailSheet> sheet_;
    ConfirmedRunner confirmed_;
    FileExport* files_;
    bool removing_ = false;
    std::function<DetailDescription()> redescribe_;  // the item shown, described anew
};
