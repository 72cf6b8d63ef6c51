#pragma once

#include "shared/components/detail_frame.h"
#include "shared/components/detail_sheet.h"
#include "shared/kit/confirmed_runner.h"
#include "shared/kit/detail_binding.h"
#include "shared/kit/file_export.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class QPushButton;

// A file a detail page offers (a receipt, a document): its button as a description shows it, and
// what saving it takes. Downloaded, saved under `fileName` in the person's folder, then opened,
// said in `texts`' words; its button waits while a file of the page is on its way.
struct DetailFile {
    QString name;  // the button's object name
    QString text;
    QIcon icon;
    bool allowed = true;
    QString unavailable;  // not empty: shown disabled, saying why
    ExportFormat format = ExportFormat::pdf;
    FileExport::Download download;
    QString fileName;
    FileExport::Texts texts;
    QString busyText;  // said by its button while this file is on its way (empty: its text)
};

// The deletion a detail page offers: its danger button ("Supprimer" by default) for those who
// may, and what it runs through the screen's ConfirmedRunner: the question, the write, the words
// said once deleted. A refusal without words of its own in `options` reads "Échec de la
// suppression : " and the failure's words.
struct DetailDeletion {
    QString name;  // the button's object name
    bool allowed = true;
    ConfirmQuestion question;
    SaveAction action;
    QString done;
    SaveProgressOptions options;
    QString text;  // empty: "Supprimer"
};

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
    // A screen filling the whole of `page` (which has no layout yet).
    static DetailScreen* fill(QWidget* page, Options options);

    // Shows `controller`'s item as `describe` says, through the frame's states.
    template <typename Item, typename Id = int>
    void bind(std::shared_ptr<DetailController<Item, Id>> controller,
              std::function<DetailDescription(const Item&)> describe) {
        const QPointer<DetailScreen> self(this);
        DetailBinding<Item, Id>::bind(frame_, controller,
                                      [self, describe](const Item& item) -> QWidget* {
                                          if (!self) {
                                              return nullptr;
                                          }
                                          return self->present(describe(item));
                                      });
        // After the binding's own watch: the frame already shows the new state.
        controller->watch(this, [self](const DetailState<Item>&) {
            if (self) {
                self->renderPinned();
            }
        });
        redescribe_ = [self, weak = std::weak_ptr(controller), describe] {
            const auto detail = weak.lock();
            if (!self || !detail) {
                return;
            }
            const std::optional<Item>& item = detail->state().item;
            if (item && detail->idOf()(*item) == detail->id()) {
                self->frame_->setContent(self->present(describe(*item)));
            }
            self->renderPinned();
        };
    }

    // Shows an item the page already holds, with nothing to load (the signed-in person's own
    // account): its description, or the "not found" text when there is none.
    void show(std::optional<DetailDescription> description);

    // Describes the item shown again, for what the description reads besides the item (the
    // person's rights, an operation under way).
    void redescribe() {
        if (redescribe_) {
            redescribe_();
        }
    }

    // Asks `question`; on yes runs `action` behind the save dialog and, when it succeeded,
    // closes the page. One at a time.
    QCoro::Task<ConfirmedOutcome> remove(ConfirmQuestion question, SaveAction action,
                                         QString successMessage, SaveProgressOptions options = {});
    // Downloads, saves under `fileName`, opens the file, and says how it went in `texts`' words.
    // One file at a time.
    QCoro::Task<Result<QString>> saveFile(ExportFormat format, FileExport::Download download,
                                          QString fileName, FileExport::Texts texts);
    // The button of `file` for the description (a hero or foot action): runs saveFile.
    DetailAction fileAction(DetailFile file);
    // Saves the file of the action named `name` (fileAction) as its button does; fails when the
    // description offers none.
    QCoro::Task<Result<QString>> saveFile(const QString& name);
    // The button of `deletion` for the description; the screen keeps it as the page's deletion.
    DetailAction deleteAction(DetailDeletion deletion);
    // Runs the page's deletion (deleteAction) as its button does; declined when there is none.
    QCoro::Task<ConfirmedOutcome> remove();

    DetailFrame* frame() const { return frame_; }
    DetailSheet* sheet() const { return sheet_; }
    ConfirmedRunner& confirmed() { return confirmed_; }
    FileExport* files() const { return files_; }
    bool isRemoving() const { return removing_; }
    // The bar of the description's pinned actions; hidden while there are none or no item shows.
    QWidget* pinnedBar() const { return pinnedBar_; }
    // A pinned action's button, by its name; none when not shown.
    QPushButton* pinnedButton(const QString& name) const;
    // A button of the pinned bar or of the sheet, by its name; none when not shown.
    QPushButton* button(const QString& name) const;

  private:
    QWidget* present(DetailDescription description);
    void holdFileActions();
    void renderPinned();

    Options options_;
    DetailFrame* frame_;
    QPointer<DetailSheet> sheet_;
    ConfirmedRunner confirmed_;
    FileExport* files_;
    QWidget* pinnedBar_;
    std::function<void()> redescribe_;
    bool removing_ = false;
    QHash<QString, bool> fileActions_;  // by name: whether it may run at all
    QHash<QString, DetailFile> filesByName_;
    QString savingFile_;  // the file action whose file is on its way
    std::optional<DetailDeletion> deletion_;
};
