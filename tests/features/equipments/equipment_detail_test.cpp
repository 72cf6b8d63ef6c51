/*
 * Drives the equipment detail page the way a user meets it, from loading to editing and deleting.
 * A test signs in, changes a stored row if it needs to, opens the page and then reads the sheet's
 * rows, badges, timeline and buttons. The row must be changed before the page is opened, because
 * opening is what loads it. The confirmation question, the photo fetch, the clock and the
 * navigator are handed to the page, so answers are immediate and navigation is recorded instead of
 * carried out.
 */
#include "core/utils/background_worker.h"
#include "core/utils/image_decoder.h"
#include "equipment_screens_fixture.h"
#include "features/equipments/presentation/equipment_detail_page.h"
#include "features/equipments/presentation/equipment_photo_source.h"
#include "shared/components/detail_frame.h"
#include "shared/components/detail_photo.h"
#include "support/save_dialog_ending.h"
#include "support/unreachable_writes.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSemaphore>

#include <functional>

namespace {

// Answers the confirmation question at once, without a dialog. The value is a parameter, so it is
// copied into the coroutine and does not depend on the lambda that passed it.
QCoro::Task<bool> answer(bool yes) {
    co_return yes;
}

// The counter is reached through a pointer and must outlive the task. It goes up when the photo is
// asked for, so it counts requests, not photos shown.
QCoro::Task<QPixmap> countedPhoto(int* calls) {
    ++*calls;
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::red);
    co_return pixmap;
}

class EquipmentDetailTest : public EquipmentScreensTest {
  protected:
    // Changes a stored equipment.
    void store(int id, const QJsonObject& changes) {
        // Writes straight to the table, past the app's own state, as if the change came from
        // elsewhere. A page that is already open is not told.
        world_->table(QStringLiteral("equipements")).update(id, changes);
    }

    // The page of `id`; its photos through `fetchPhoto`, or counted and all alike.
    std::unique_ptr<EquipmentDetailPage> open(int id, bool yes = true,
                                              DetailPhoto::Fetch fetchPhoto = {}) {
        // An empty function means that the test does not care about the photo's content. The
        // default captures the fixture, so the page must not outlive the test.
        if (!fetchPhoto) {
            fetchPhoto = [this](QString) {
                return countedPhoto(&photoCalls_);
            };
        }
        EquipmentDetailPage::Dependencies d{container_.read(equipmentDetailProvider, id),
                                            container_.read(equipmentStateProvider),
                                            container_.read(authProvider),
                                            clock_,
                                            &navigator_,
                                            nullptr,
                                            std::move(fetchPhoto)};
        auto page = std::make_unique<EquipmentDetailPage>(d);
        // The lambda is not a coroutine itself; it passes its captured answer on by value to one
        // that is.
        page->setConfirm([yes](QWidget*, ConfirmQuestion) { return answer(yes); });
        page->setConfirmTimings(quick());
        page->resize(1000, 800);
        page->show();
        // Both conditions are needed: before the load has been requested, the body may not be in
        // its loading state yet and would look finished. A plain EXPECT is used because ASSERT
        // cannot leave a function that returns a value, so on a timeout the page is still
        // returned.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return page->screen()->frame()->loadRequested() &&
                   page->screen()->frame()->body() != DetailFrame::Body::loading;
        }));
        return page;
    }

    static QString row(const EquipmentDetailPage& page, const QString& label) {
        return page.screen()->sheet()->rowValue(label);
    }
    static qsizetype heroBadges(const EquipmentDetailPage& page) {
        return page.screen()->sheet()->description().hero.badges.size();
    }
    // The movements' titles as the sheet shows them, in order.
    static QStringList movementLabels(const EquipmentDetailPage& page) {
        QStringList labels;
        for (const DetailSection& section : page.screen()->sheet()->description().sections) {
            for (const DetailEvent& event : section.timeline) {
                labels.append(event.title);
            }
        }
        return labels;
    }
    // Returns null both when the sheet is missing and when it has no such button; the permission
    // test relies on this to tell that an action is absent.
    static QPushButton* button(const EquipmentDetailPage& page, const char* name) {
        DetailSheet* sheet = page.screen()->sheet();
        return sheet ? sheet->button(QString::fromLatin1(name)) : nullptr;
    }
    // Needs a loaded sheet. A page that ended on its error view has none, and this would then go
    // through a null pointer.
    static DetailPhoto* photo(const EquipmentDetailPage& page) {
        return page.screen()->sheet()->hero()->findChild<DetailPhoto*>();
    }

    // Google Test builds a new fixture for each test, so the count starts at 0 every time.
    int photoCalls_ = 0;
};

TEST_F(EquipmentDetailTest, RowsSayWhatIsNotProvidedInTheRightGender) {
    signIn();
    store(2, {{"date_acquisition", QJsonValue::Null},
              {"valeur_achat", QJsonValue::Null},
              {"garantie_jours", QJsonValue::Null},
              {"garantie_fin", QJsonValue::Null},
              {"fournisseur_id", QJsonValue::Null},
              {"service_utilisateur", QJsonValue::Null},
              {"emplacement", ""},
              {"description", ""},
              {"mouvements", QJsonArray()}});
    auto page = open(2);
    ASSERT_EQ(page->screen()->frame()->body(), DetailFrame::Body::content);
    // The wording agrees with the label: date, valeur, durée and fin are feminine and take
    // renseignée, while nom, service and emplacement take renseigné.
    EXPECT_EQ(row(*page, "Date d'acquisition"), "Non renseignée");
    EXPECT_EQ(row(*page, "Valeur d'achat"), "Non renseignée");
    EXPECT_EQ(row(*page, "Durée de garantie"), "Non renseignée");
    EXPECT_EQ(row(*page, "Fin de garantie"), "Non renseignée");
    EXPECT_EQ(row(*page, "Nom"), "Non renseigné");
    EXPECT_EQ(row(*page, "Service utilisateur"), "Non renseigné");
    // An empty location still has its row; no warranty end, no warranty status.
    EXPECT_EQ(row(*page, "Emplacement"), "Non renseigné");
    // An empty result stands for a row that is not there. The badge count of 1 below tells the
    // same story, as the warranty adds a second badge when its end is known.
    EXPECT_EQ(row(*page, "Statut"), QString());
    EXPECT_EQ(heroBadges(*page), 1);
    EXPECT_EQ(movementLabels(*page), QStringList());
    // The empty history says so.
    QStringList texts;
    // The notice of an empty history is not a timeline event, so it is looked for among the labels
    // that were really created.
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains("Aucun mouvement enregistré"));
}

TEST_F(EquipmentDetailTest, TheWarrantyStatusCountsTheDaysLeft) {
    signIn();
    struct Case {
        const char* end;
        QString status;
    };
    // Days are whole ones, so 18 days left until 20 March at 09:05 puts the fixture's clock within
    // the 24 hours up to 2 March at 09:05. A warranty that is over or still far off shows no
    // count.
    const Case cases[] = {
        {"2026-03-20T09:05:00", "Expire bientôt (18 jours)"},
        {"2026-02-01", "Expirée"},
        {"2026-06-01", "Valide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        store(3, {{"garantie_fin", c.end}, {"valeur_achat", 1234.5}, {"garantie_jours", 365}});
        auto page = open(3);
        EXPECT_EQ(row(*page, "Statut"), c.status);
        EXPECT_EQ(row(*page, "Durée de garantie"), "365 jours");
        EXPECT_EQ(row(*page, "Valeur d'achat"),
                  "1" + QLocale(QLocale::French, QLocale::France).groupSeparator() + "234,50 FCFA");
        EXPECT_EQ(heroBadges(*page), 2);
        page.reset();
    }
}

TEST_F(EquipmentDetailTest, MovementsShowTheirLabelOrTheirOwnType) {
    signIn();
    store(4, {{"mouvements",
               QJsonArray{QJsonObject{{"type", "transfert"}, {"date_mouvement", "2026-01-02"}},
                          QJsonObject{{"type", "reforme"},
                                      {"motif", "Fin de vie"},
                                      {"reference", "R-1"},
                                      {"date_mouvement", "2026-01-03"}}}}});
    auto page = open(4);
    // A known type gets its French label, and an unknown one such as reforme is shown as received
    // rather than hidden. The order is that of the stored list.
    EXPECT_EQ(movementLabels(*page), (QStringList{"Transfert", "reforme"}));
    // Each movement is drawn with its date and its reference.
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains("03/01/2026"));
    // The reason and the reference share one label, joined by a middle dot.
    EXPECT_TRUE(texts.contains("Fin de vie · Réf : R-1"));
}

TEST_F(EquipmentDetailTest, APhotoIsAskedForOnlyWhenThereIsOne) {
    signIn();
    store(6, {{"photo_url", ""}});
    auto without = open(6);
    // Gives a late request time to show up; a count of 0 read straight away would prove little.
    QTest::qWait(50);
    EXPECT_EQ(photoCalls_, 0);
    ASSERT_NE(photo(*without), nullptr);
    EXPECT_TRUE(photo(*without)->photo().isNull());
    // The glyph's stand-in is painted.
    const QImage placeholder = photo(*without)->grab().toImage();
    EXPECT_GT(placeholder.pixelColor(placeholder.width() / 2, placeholder.height() / 2).alpha(), 0);
    store(7, {{"photo_url", "/equipements/photos/2.png"}});
    auto with = open(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return photoCalls_ == 1; }));
}

// Shows that decoding leaves the interface thread free and that a page closed meanwhile does no
// harm. The worker is kept busy by a job waiting on a semaphore, so the photo's bytes arrive while
// its decoding has to queue behind that job.
TEST_F(EquipmentDetailTest, APhotoIsDecodedOnAWorkerAndAClosedPageDropsIt) {
    signIn();
    QImage large(2400, 1800, QImage::Format_RGB32);
    large.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    large.save(&buffer, "PNG");
    server_.on("GET", "/equipements/photos/large.png", FakeReply::raw(200, png, "image/png"));
    store(7, {{"photo_url", "/equipements/photos/large.png"}});

    struct Case {
        const char* name;
        bool closedMidDecode;
    };
    for (const Case c : {Case{"kept open", false}, Case{"closed mid-decode", true}}) {
        SCOPED_TRACE(c.name);
        auto worker = std::make_shared<BackgroundWorker>(QStringLiteral("photo-test"));
        auto source = std::make_shared<EquipmentPhotoSource>(
            container_.read(httpTransportProvider)->options().baseUrl,
            container_.read(apiClientProvider), std::make_shared<ImageDecoder>(worker));
        // Starts with no permits, so acquire() blocks until the release below. It is shared
        // because the job on the worker thread also holds it.
        auto gate = std::make_shared<QSemaphore>();
        auto busy = worker->run([gate] { gate->acquire(); });  // the worker is taken
        // Drops the requests of the previous round; otherwise the wait below would be met by an
        // old one.
        server_.clearRequests();

        auto page = open(7, true, [source](QString url) {
            return source->photo(std::move(url), 2 * EquipmentDetailPage::kPhotoSize);
        });
        ASSERT_NE(photo(*page), nullptr);
        // The source image is dark red all over, so a single pixel in the middle tells whether it
        // is on screen.
        const auto centre = [&page] {
            const QImage shown = photo(*page)->grab().toImage();
            return shown.pixelColor(shown.width() / 2, shown.height() / 2);
        };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !server_.requestsTo("GET", "/equipements/photos/*").isEmpty(); }));
        QTest::qWait(100);  // the bytes are in; the decoding waits for the worker
        // The photo must not be visible yet. If it were, it would have been decoded somewhere
        // other than on the blocked worker.
        EXPECT_NE(centre(), QColor(Qt::darkRed));
        if (c.closedMidDecode) {
            page.reset();
        }
        // The release has to come before the await: the blocking job cannot end without it, and
        // the await would never return. drain() then waits for the decoding that was queued behind
        // it.
        gate->release();
        await(std::move(busy));
        worker->drain();
        if (c.closedMidDecode) {
            QTest::qWait(50);  // the decoded photo arrives for no one
            // The page is gone in this round, so the check below, which reads its photo, must be
            // skipped.
            continue;
        }
        // The decoded image reaches the page through the event loop, which qWaitFor() keeps
        // running.
        EXPECT_TRUE(QTest::qWaitFor([&] { return centre() == QColor(Qt::darkRed); }));
    }
}

TEST_F(EquipmentDetailTest, PermissionsDecideTheActions) {
    struct Case {
        const char* name;
        QStringList permissions;
        bool edit;
        bool remove;
    };
    const Case cases[] = {
        {"reading only", {"equipements.lire"}, false, false},
        {"editing", {"equipements.lire", "equipements.modifier"}, true, false},
        {"both", {"equipements.lire", "equipements.modifier", "equipements.supprimer"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.permissions);
        auto page = open(1);
        // A missing permission removes the button instead of disabling it, so the test looks for
        // its presence.
        EXPECT_EQ(button(*page, "editEquipment") != nullptr, c.edit);
        EXPECT_EQ(button(*page, "deleteEquipment") != nullptr, c.remove);
        // The page is closed before the sign-out, so that it does not live through the end of its
        // session. The next round then signs in with other permissions.
        page.reset();
        await(container_.read(authProvider)->logout());
    }
}

TEST_F(EquipmentDetailTest, EditOpensTheFormWithTheEquipment) {
    signIn();
    auto page = open(8);
    ASSERT_NE(button(*page, "editEquipment"), nullptr);
    QTest::mouseClick(button(*page, "editEquipment"), Qt::LeftButton);
    ASSERT_EQ(navigator_.pushed, QStringList{"/equipements/8/modifier"});
    // The form is handed the whole record, not just its id. any_cast throws unless the extra holds
    // exactly an Equipment.
    EXPECT_EQ(std::any_cast<Equipment>(navigator_.extras.last()).id, 8);
}

TEST_F(EquipmentDetailTest, AnUpdateShowsAtOnceAndADeletionClosesThePage) {
    signIn();
    auto page = open(9);
    auto notifier = container_.read(equipmentStateProvider);
    ASSERT_TRUE(await(notifier->updateEquipment(9, QJsonObject{{"marque", "Acer"}})));
    // The page was not reopened or reloaded by the test, so the new brand came to it through the
    // shared state.
    EXPECT_EQ(row(*page, "Marque"), "Acer");

    // A second page whose question is answered with no. Both pages use the same navigator, so the
    // 0 pops checked here are the starting point for the single pop after the real deletion.
    auto declined = open(10, false);
    EXPECT_EQ(await(declined->confirmDelete()), ConfirmedOutcome::declined);
    EXPECT_TRUE(world_->table("equipements").find(10).has_value());
    EXPECT_EQ(navigator_.pops, 0);

    EXPECT_EQ(await(page->confirmDelete()), ConfirmedOutcome::succeeded);
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_FALSE(world_->table("equipements").find(9).has_value());
}

// Offline, a deletion is kept in the offline queue: the dialog says so in the info tone, not as a
// failure, and the page stays on the equipment until the queue is sent.
TEST_F(EquipmentDetailTest, AQueuedDeletionIsSaidAsQueuedAndKeepsThePage) {
    // Put in place before signing in and opening the page, ahead of the page reading its
    // providers. The connection is cut later, because the page first has to load normally.
    const std::shared_ptr<UnreachableWritesClient> client = useCuttableWrites(container_);
    signIn();
    auto page = open(9);
    connectivity_->setOnline(false);
    client->cut();
    // Started but not awaited yet: the dialog's ending has to be observed while the deletion is
    // running, and the outcome is collected afterwards.
    auto deletion = page->confirmDelete();
    const std::optional<SaveDialogEnding> queued =
        waitForSaveDialogEnding(page.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->message,
              QStringLiteral("Opération mise en file d'attente — elle sera synchronisée au retour "
                             "en ligne."));
    EXPECT_EQ(await(std::move(deletion)), ConfirmedOutcome::queued);
    EXPECT_EQ(navigator_.pops, 0);
    // Nothing has reached the server, so the record is still stored there and the deletion waits
    // as one queued row.
    EXPECT_TRUE(world_->table("equipements").find(9).has_value());
    EXPECT_EQ(await(container_.read(syncServiceProvider)->getPendingCount()), 1);
}

// An update leaves a saved copy in the shared state. Later changes of that state which have
// nothing to do with the record must not push this copy over what the page has loaded since.
TEST_F(EquipmentDetailTest, AnOlderSavedCopyNeverReplacesAFresherLoad) {
    signIn();
    auto notifier = container_.read(equipmentStateProvider);
    struct Case {
        const char* name;
        std::function<QCoro::Task<void>()> stateChange;
    };
    const Case cases[] = {
        {"categories (opening the form)",
         [notifier] {
             return notifier->loadCategories();
         }},
        {"suppliers",
         [notifier] {
             return notifier->loadSuppliers();
         }},
        {"figures",
         [notifier] {
             return notifier->loadStats();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto saving = open(5);
            // Leaves Acer as the older saved copy. In later rounds the row starts as Dell, so the
            // update is needed again to recreate the conflict.
            ASSERT_TRUE(await(notifier->updateEquipment(5, QJsonObject{{"marque", "Acer"}})));
            EXPECT_EQ(row(*saving, "Marque"), "Acer");
        }
        store(5, {{"marque", "Dell"}});  // changed elsewhere since
        auto page = open(5);
        ASSERT_EQ(row(*page, "Marque"), "Dell");
        // Changes the shared state that the open page follows. The page must still say Dell
        // afterwards, not go back to Acer.
        await(c.stateChange());
        EXPECT_EQ(row(*page, "Marque"), "Dell");
        ASSERT_NE(button(*page, "editEquipment"), nullptr);
        QTest::mouseClick(button(*page, "editEquipment"), Qt::LeftButton);
        ASSERT_FALSE(navigator_.extras.isEmpty());
        // The form must get the fresh record too, or saving it would bring the old brand back.
        // last() is used because the extras pile up over the rounds.
        EXPECT_EQ(std::any_cast<Equipment>(navigator_.extras.last()).marque, "Dell");
    }
}

// The id 0 stands in for an address without a usable number. The page ends on its error view with
// a retry button and builds no sheet, hence no header.
TEST_F(EquipmentDetailTest, AnIdThatIsNoNumberEndsOnTheErrorViewWithoutHeader) {
    signIn();
    auto page = open(0);
    EXPECT_EQ(page->screen()->frame()->body(), DetailFrame::Body::error);
    EXPECT_TRUE(page->screen()->frame()->retryButton()->isVisibleTo(page.get()));
    EXPECT_EQ(page->screen()->sheet(), nullptr);
}

}  // namespace
