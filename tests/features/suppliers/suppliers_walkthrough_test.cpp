// The supplier directory walked through in the whole application against the seeded world, as a
// manager uses it: the page the route builds, its own form dialog, each action once.
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "support/app_walkthrough.h"

#include <QPushButton>

namespace {

class SuppliersWalkthroughTest : public AppWalkthrough {};

TEST_F(SuppliersWalkthroughTest, AManagerAddsEditsAndDeletesASupplier) {
    start();
    auto* suppliers = go<FournisseurListPage>(QStringLiteral("/parametres/fournisseurs"));
    ASSERT_NE(suppliers, nullptr);
    // The directory: every seeded supplier, the inactive one too, with its linked equipment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return suppliers->model()->size() == 6; }, 5000));
    int inactive = 0;
    int linked = 0;
    for (int row = 0; row < suppliers->model()->size(); ++row) {
        inactive += suppliers->model()->item(row).actif ? 0 : 1;
        linked += suppliers->model()->item(row).equipementsCount;
    }
    EXPECT_EQ(inactive, 1);
    EXPECT_GT(linked, 0);

    // A new supplier through the page's own dialog comes back in the list from the server.
    Walk::click(suppliers->createButton());
    auto* form = Walk::waitShown<FournisseurFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->edit(QStringLiteral("nom")), QStringLiteral("Zénith Câblage"));
    Walk::type(form->edit(QStringLiteral("email")), QStringLiteral("zenith@cablage.example"));
    Walk::click(form->saveButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/fournisseurs")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return suppliers->model()->size() == 7; }, 5000));
    const auto isZenith = [](const Fournisseur& f) {
        return f.nom == QStringLiteral("Zénith Câblage");
    };
    int row = Walk::rowOf<Fournisseur>(suppliers->model(), isZenith);
    ASSERT_GE(row, 0);
    const int id = suppliers->model()->item(row).id.value_or(0);
    ASSERT_GT(id, 0);

    // Its edit: the row's pencil, a phone number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Walk::waitShown<FournisseurFormDialog>(50); }));
    Walk::clickRowAction(suppliers->content()->table(), row, QStringLiteral("Modifier"));
    form = Walk::waitShown<FournisseurFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->edit(QStringLiteral("nom"))->text(), QStringLiteral("Zénith Câblage"));
    Walk::type(form->edit(QStringLiteral("telephone")), QStringLiteral("+225 27 22 00 11 22"));
    Walk::click(form->saveButton());
    const QString path = QStringLiteral("/fournisseurs/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path));
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("telephone")].toString(),
              QStringLiteral("+225 27 22 00 11 22"));

    // Its deletion: the row's bin, the question answered yes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Walk::waitShown<FournisseurFormDialog>(50); }));
    row = Walk::rowOf<Fournisseur>(suppliers->model(), isZenith);
    Walk::clickRowAction(suppliers->content()->table(), row, QStringLiteral("Supprimer"));
    ASSERT_TRUE(waitSent("DELETE", path));
    ASSERT_EQ(desktop().questions.size(), 1);
    EXPECT_TRUE(desktop().questions[0].text.contains(QStringLiteral("Zénith Câblage")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return suppliers->model()->size() == 6; }, 5000));
}

}  // namespace
