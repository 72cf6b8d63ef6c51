// Both screens walked through in the whole application against the seeded world, as a manager
// would use them.
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_form_page.h"
#include "features/software/presentation/software_list_page.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "support/signed_in_app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SuppliersWalkthrough, AManagerAddsASupplierAndATool) {
    SignedInApp signedIn;
    ASSERT_TRUE(signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
    Router& router = signedIn.app().router();
    router.setTransitionDurations(0, 0);

    // The directory: every seeded supplier, the inactive one too, with its linked equipment.
    router.go(QStringLiteral("/parametres/fournisseurs"));
    auto* suppliers = qobject_cast<FournisseurListPage*>(router.currentPage());
    ASSERT_NE(suppliers, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return suppliers->model()->size() == 6; }, 5000));
    int inactive = 0;
    int linked = 0;
    for (int row = 0; row < suppliers->model()->size(); ++row) {
        inactive += suppliers->model()->item(row).actif ? 0 : 1;
        linked += suppliers->model()->item(row).equipementsCount;
    }
    EXPECT_EQ(inactive, 1);
    EXPECT_GT(linked, 0);

    // A new supplier through the dialog comes back in the list from the server.
    suppliers->setOpenForm(
        [](QWidget* parent, std::shared_ptr<FournisseursNotifier> notifier,
           std::optional<Fournisseur> editing) -> QCoro::Task<FournisseurFormEnding> {
            FournisseurFormDialog dialog(notifier, editing, parent);
            dialog.show();
            dialog.edit(QStringLiteral("nom"))->setText(QStringLiteral("Zénith Câblage"));
            dialog.edit(QStringLiteral("email"))->setText(QStringLiteral("zenith@cablage.example"));
            dialog.save();
            const bool accepted =
                QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }, 5000);
            co_return FournisseurFormEnding{accepted, std::nullopt};
        });
    suppliers->openForm(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return suppliers->model()->size() == 7; }, 5000));

    // The catalogue: pinned tools first; a new tool is added at the end of its section.
    router.go(QStringLiteral("/documents/logiciels"));
    auto* catalogue = qobject_cast<SoftwareListPage*>(router.currentPage());
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->cards().size() == 12; }, 5000));
    EXPECT_EQ(catalogue->sectionHeaders().first().first, QStringLiteral("KORVANE"));
    catalogue->addButton()->click();
    auto* form = qobject_cast<SoftwareFormPage*>(router.currentPage());
    ASSERT_NE(form, nullptr);
    form->nameEdit()->setText(QStringLiteral("Wireshark"));
    form->urlEdit()->setText(QStringLiteral("https://www.wireshark.org/download.html"));
    form->save();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return router.currentLocation() == QStringLiteral("/documents/logiciels"); }, 5000));
    catalogue = qobject_cast<SoftwareListPage*>(router.currentPage());
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->cards().size() == 13; }, 5000));
    EXPECT_EQ(signedIn.world().table(QStringLiteral("logiciels")).size(), 13);
}

}  // namespace
