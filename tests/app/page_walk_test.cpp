#include "app/app_providers.h"
#include "app/korvane_app.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "features/auth/auth_providers.h"
#include "shared/components/plain_text_labels.h"
#include "shared/navigation/module_registry.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Markup that would show as bold text, and try to load a local file, if a label read it.
const QString kMarkup = QStringLiteral("<b>kv</b><img src=\"file:///etc/hostname\">");

// Every human text of the seeded world carries the markup.
void feedMarkup(FakeWorld& world) {
    static const QStringList tables = {u"users"_qs,        u"regions"_qs,   u"structures"_qs,
                                       u"equipements"_qs,  u"tickets"_qs,   u"interventions"_qs,
                                       u"maintenances"_qs, u"formations"_qs};
    static const QStringList fields = {
        u"nom"_qs,         u"prenom"_qs,  u"fonction"_qs, u"titre"_qs,       u"message"_qs,
        u"description"_qs, u"libelle"_qs, u"contenu"_qs,  u"commentaire"_qs, u"adresse"_qs,
        u"ville"_qs,       u"sujet"_qs,   u"title"_qs,    u"name"_qs,        u"designation"_qs};
    for (const QString& name : tables) {
        FakeTable& table = world.table(name);
        for (const QJsonObject& row : table.rows()) {
            QJsonObject changes;
            for (const QString& field : fields) {
                if (row.value(field).isString()) {
                    changes.insert(field, row.value(field).toString() + kMarkup);
                }
            }
            table.update(row.value(u"id"_qs).toInt(), changes);
        }
    }
}

QStringList locationsOf(const std::vector<RouteSpec>& specs, const QString& prefix = {}) {
    QStringList out;
    for (const RouteSpec& declared : specs) {
        const QString location = prefix + QLatin1Char('/') + declared.pattern;
        if (!location.contains(u':')) {
            out.append(location);
        }
        out += locationsOf(declared.children, location);
    }
    return out;
}

// Walks every page the module registry declares (pages added later are walked too), signed in
// against a server whose every text carries markup: no label may read it as markup.
TEST(PageWalk, ServerTextWithMarkupIsShownAsPlainTextOnEveryPage) {
    FakeApiServer server(TestCertificates::instance().trusted());
    const std::shared_ptr<FakeWorld> world = FakeSeedData::install(server);
    feedMarkup(*world);
    ASSERT_TRUE(server.listen());
    ProviderContainer container;
    useLoopbackServer(container, server);
    KorvaneApp app(container);
    app.resize(1280, 800);
    app.show();
    Router& router = app.router();
    router.setTransitionDurations(0, 0);
    QCoro::waitFor(
        container.read(authProvider)->login(u"admin@korvane.example"_qs, u"Korvane2025!"_qs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.isShellShown(); }, 5000));

    const auto modules = container.read(moduleRegistryProvider);
    QStringList locations = locationsOf(modules->routes(RouteGroup::shell));
    locations += locationsOf(modules->routes(RouteGroup::fullWindow));
    ASSERT_FALSE(locations.isEmpty());
    int markupSeen = 0;
    for (const QString& location : locations) {
        SCOPED_TRACE(location.toStdString());
        router.go(location);
        QTest::qWait(250);  // the page's loads answer
        for (QLabel* label : app.findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->text().contains(u"<b>kv</b>")) {
                continue;
            }
            ++markupSeen;
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << label->objectName().toStdString() << " " << label->text().toStdString();
            EXPECT_FALSE(PlainTextLabels::allowsRichText(label));
        }
    }
    // The walk did meet server text (the signed-in user's name at least).
    EXPECT_GT(markupSeen, 0);
}

}  // namespace
