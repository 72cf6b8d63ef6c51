// The software catalogue walked through in the whole application against the seeded world, as
// a manager uses it: the pages the routes build, each action once.
#include "features/software/presentation/software_card.h"
#include "features/software/presentation/software_form_page.h"
#include "features/software/presentation/software_list_page.h"
#include "shared/components/hero_action_button.h"
#include "support/app_walkthrough.h"

#include <QPushButton>

namespace {

class SoftwareWalkthroughTest : public AppWalkthrough {
  protected:
    // Looks a card up by its tool's name for up to five seconds, reading the page's cards afresh
    // on each pass because a reload or an edit may still be changing them. It gives null when the
    // time runs out, so callers assert before using it.
    SoftwareCard* cardOf(SoftwareListPage* page, const QString& name) {
        SoftwareCard* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (SoftwareCard* card : page->cards()) {
                    if (card->software().nom == name) {
                        found = card;
                    }
                }
                return found != nullptr;
            },
            5000);
        return found;
    }
};

TEST_F(SoftwareWalkthroughTest, AManagerAddsEditsDownloadsAndDeletesATool) {
    start();
    auto* catalogue = go<SoftwareListPage>(QStringLiteral("/documents/logiciels"));
    ASSERT_NE(catalogue, nullptr);
    // Pinned tools first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->cards().size() == 12; }, 5000));
    EXPECT_EQ(catalogue->sectionHeaders().first().first, QStringLiteral("KORVANE"));

    // A new tool, added at the end of its section.
    Walk::click(catalogue->createButton());
    // The click starts a navigation: the address is waited for before the form is looked up.
    ASSERT_TRUE(reached(QStringLiteral("/documents/logiciels/nouveau")));
    auto* form = shown<SoftwareFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->nameEdit(), QStringLiteral("Wireshark"));
    Walk::type(form->urlEdit(), QStringLiteral("https://www.wireshark.org/download.html"));
    Walk::click(form->saveButton());
    ASSERT_TRUE(reached(QStringLiteral("/documents/logiciels")));
    // The list page is back as soon as the form closes, so the request is waited for on its own.
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/logiciels")));
    catalogue = shown<SoftwareListPage>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->cards().size() == 13; }, 5000));
    // Counts the seeded server's own table: 12 tools and the new one. The 13 cards alone would not
    // show that the server stored it.
    EXPECT_EQ(world().table(QStringLiteral("logiciels")).size(), 13);

    // Its edit, from its card.
    SoftwareCard* card = cardOf(catalogue, QStringLiteral("Wireshark"));
    ASSERT_NE(card, nullptr);
    // An entry without an id would become 0 and fail the next assertion, rather than lead to
    // requests for /logiciels/0.
    const int id = card->software().id.value_or(0);
    ASSERT_GT(id, 0);
    Walk::click(card->editButton());
    form = shown<SoftwareFormPage>();
    ASSERT_NE(form, nullptr);
    // The same page class serves both modes; this tells that the card's entry was passed to it.
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->nameEdit()->text(), QStringLiteral("Wireshark"));
    Walk::type(form->nameEdit(), QStringLiteral("Wireshark 4"));
    Walk::click(form->saveButton());
    // Used for both the PUT and the DELETE below, which must reach the same tool.
    const QString path = QStringLiteral("/logiciels/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path));
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("nom")].toString(),
              QStringLiteral("Wireshark 4"));
    ASSERT_TRUE(reached(QStringLiteral("/documents/logiciels")));
    // The pointer is taken again after each return to the list, so the test does not depend on the
    // page having been kept alive under the form.
    catalogue = shown<SoftwareListPage>();
    ASSERT_NE(catalogue, nullptr);

    // Its download: the link handed to the desktop.
    card = cardOf(catalogue, QStringLiteral("Wireshark 4"));
    ASSERT_NE(card, nullptr);
    Walk::click(card->downloadButton());
    // The last address opened is compared only once there is one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop().openedUrls.isEmpty(); }, 5000));
    EXPECT_EQ(desktop().openedUrls.last(),
              QUrl(QStringLiteral("https://www.wireshark.org/download.html")));

    // Its deletion, the question answered yes.
    Walk::click(card->deleteButton());
    ASSERT_TRUE(waitSent("DELETE", path));
    // One question in the whole walk: the addition, edit and download asked nothing, and the one
    // asked names the tool by its edited name.
    ASSERT_EQ(desktop().questions.size(), 1);
    EXPECT_TRUE(desktop().questions[0].text.contains(QStringLiteral("Wireshark 4")));
    // Back to the 12 seeded cards, so the deletion took away the added tool's card alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->cards().size() == 12; }, 5000));
}

}  // namespace
