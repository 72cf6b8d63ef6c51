#include "carte_fixture.h"
#include "features/map/presentation/carte_links.h"
#include "features/map/presentation/carte_point_sheet.h"
#include "features/map/presentation/carte_structure_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class CarteSheetTest : public CarteFixture {
  protected:
    void SetUp() override {
        CarteFixture::SetUp();
        notifier_ = std::make_shared<CarteNotifier>(repository());
    }

    std::unique_ptr<CartePointSheet> pointSheet(const CartePoint& p) {
        auto sheet = std::make_unique<CartePointSheet>(
            p, CartePointSheet::Dependencies{notifier_, opener(), {}});
        sheet->resize(600, 700);
        sheet->show();
        return sheet;
    }
    std::unique_ptr<CarteStructureSheet> structureSheet(const CartePoint& p) {
        auto sheet = std::make_unique<CarteStructureSheet>(
            p, CarteStructureSheet::Dependencies{notifier_, opener(), {}});
        sheet->resize(600, 700);
        sheet->show();
        return sheet;
    }
    CarteLinks::Open opener() {
        return [this](const QUrl& url) {
            opened_.append(url);
        };
    }
    static CartePoint dren(int regionId) {
        CartePoint p;
        p.id = regionId;
        p.type = QStringLiteral("structure");
        p.typeStructure = QStringLiteral("dren");
        p.regionId = regionId;
        p.libelle = QStringLiteral("Bouaké");
        p.latitude = 7.69;
        p.longitude = -5.03;
        return p;
    }
    static CartePoint etablissement() {
        CartePoint p;
        p.id = 3;
        p.type = QStringLiteral("structure");
        p.typeStructure = QStringLiteral("etablissement");
        p.libelle = QStringLiteral("Lycée classique");
        p.latitude = 5.347;
        p.longitude = -3.987;
        return p;
    }
    template <typename W>
    static QStringList texts(QWidget* in, const QString& name) {
        QStringList out;
        for (W* w : in->findChildren<W*>(name)) {
            if constexpr (std::is_same_v<W, QPushButton>) {
                out.append(w->property("linkText").toString());
            } else {
                out.append(w->text());
            }
        }
        return out;
    }

    std::shared_ptr<CarteNotifier> notifier_;
    QList<QUrl> opened_;
};

TEST_F(CarteSheetTest, APointShowsItsStatusPositionAndFirstThreeFacts) {
    CartePoint p;
    p.id = 4;
    p.type = QStringLiteral("equipement");
    p.libelle = QStringLiteral("Dell Optiplex");
    p.latitude = 5.36;
    p.longitude = -4.0083;
    p.data = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}};
    auto sheet = pointSheet(p);
    const QList<QWidget*> facts = sheet->findChildren<QWidget*>(QStringLiteral("fact"));
    ASSERT_EQ(facts.size(), 3);
    EXPECT_EQ(facts[2]->property("factKey").toString(), QStringLiteral("c"));
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("status")), nullptr);
    EXPECT_EQ(texts<QLabel>(sheet.get(), "positionText"), QStringList{"5.3600, -4.0083"});
    EXPECT_EQ(sheet->regionSection(), nullptr);

    p.etat = QStringLiteral("bon");
    auto withStatus = pointSheet(p);
    EXPECT_EQ(texts<QLabel>(withStatus.get(), "statusText"), QStringList{"État : bon"});
}

TEST_F(CarteSheetTest, NavigateOpensTheExactPositionOnAWebMap) {
    CartePoint p = etablissement();
    p.latitude = 5.36;
    p.longitude = -4.00830000001;
    auto sheet = pointSheet(p);
    sheet->findChild<QPushButton*>("navigate")->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened_[0].path(), QStringLiteral("/maps"));
    EXPECT_EQ(opened_[0].query(), QStringLiteral("q=5.36,-4.00830000001"));
    EXPECT_EQ(CarteLinks::shortest(1e-7), QStringLiteral("0.0000001"));
}

TEST_F(CarteSheetTest, OnlyPhoneMailAndSecureWebLinksOpen) {
    struct Case {
        QUrl url;
        bool opens;
    };
    const Case cases[] = {
        {CarteLinks::phone("+225 07 00"), true}, {CarteLinks::mail("a@b.ci"), true},
        {CarteLinks::maps(1, 2), true},          {CarteLinks::phone("  "), false},
        {QUrl("file:///etc/passwd"), false},     {QUrl("http://example.com/maps"), false},
        {QUrl("https:///maps"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CarteLinks::canOpen(c.url), c.opens) << c.url.toString().toStdString();
    }
}

TEST_F(CarteSheetTest, ADirectorateWithoutRegionAsksNothing) {
    CartePoint p = dren(2);
    p.regionId.reset();
    auto sheet = pointSheet(p);
    QTest::qWait(50);
    EXPECT_EQ(sheet->regionSection(), nullptr);
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(CarteSheetTest, ARegionShowsItsFiguresAndTheFirstContactOfEachRole) {
    server_.on("GET", QStringLiteral("/carte/region/2"),
               FakeReply::envelope(QJsonObject{
                   {"region", QJsonObject{{"libelle", "Gbêkê"}, {"chef_lieu", "Bouaké"}}},
                   {"stats", QJsonObject{{"structures", "12"}, {"equipements", 7.9}}},
                   {"contacts", QJsonArray{QJsonObject{{"role_code", "chef_service"},
                                                       {"prenom", " "},
                                                       {"nom", ""},
                                                       {"telephone", "0102"}},
                                           QJsonObject{{"role_code", "admin_regional"},
                                                       {"prenom", "Mariam"},
                                                       {"nom", "Bamba"},
                                                       {"fonction", "Administratrice"},
                                                       {"telephone", "+225 07 00 04"},
                                                       {"email", "m@k.ci"}},
                                           QJsonObject{{"role_code", "admin_regional"},
                                                       {"prenom", "Drissa"},
                                                       {"nom", "Coulibaly"}}}}}));
    auto sheet = pointSheet(dren(2));
    ASSERT_NE(sheet->regionSection(), nullptr);
    EXPECT_NE(sheet->regionSection()->findChild<QWidget*>("detailLoading"), nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sheet->findChild<QWidget*>("contactCSI") != nullptr; }, 5000));
    EXPECT_EQ(texts<QLabel>(sheet.get(), "chefLieu"), QStringList{"Chef-lieu : Bouaké"});
    QWidget* csi = sheet->findChild<QWidget*>("contactCSI");
    QWidget* csia = sheet->findChild<QWidget*>("contactCSIA");
    EXPECT_EQ(texts<QLabel>(csi, "contactName"), QStringList{"Mariam Bamba"});
    EXPECT_EQ(texts<QLabel>(csi, "contactFunction"), QStringList{"Administratrice"});
    EXPECT_EQ(texts<QLabel>(csia, "notProvided"), QStringList{"Non renseigné"});
    EXPECT_EQ(csia->findChild<QPushButton*>("contactPhone"), nullptr);
    csi->findChild<QPushButton*>("contactPhone")->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0], CarteLinks::phone("+225 07 00 04"));
    EXPECT_EQ(server_.requestsTo("GET", QStringLiteral("/carte/region/2")).size(), 1);
}

TEST_F(CarteSheetTest, AFailedRegionReadLeavesThePointAndNavigate) {
    server_.on("GET", QStringLiteral("/carte/region/5"), FakeReply::failure(500, "Panne"));
    auto sheet = pointSheet(dren(5));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet->findChild<QWidget*>("detailError") != nullptr; }, 5000));
    EXPECT_EQ(texts<QLabel>(sheet.get(), "errorText"),
              QStringList{"Impossible de charger les données de la région"});
    EXPECT_NE(sheet->findChild<QPushButton*>("navigate"), nullptr);
    EXPECT_EQ(texts<QLabel>(sheet.get(), "sheetTitle"), QStringList{"Bouaké"});
}

TEST_F(CarteSheetTest, TheStructureRecordFallsBackOnThePointsNames) {
    struct Case {
        const char* name;
        QJsonObject record;
        CartePoint point;
        QStringList head;
        QStringList agent;
        QStringList phone;
        QStringList mail;
        int notProvided;
    };
    CartePoint withNames = etablissement();
    withNames.responsableNom = QStringLiteral("Mme Yapi");
    withNames.agentQeltNom = QStringLiteral("Ahoua Serge");
    withNames.agentQeltContact = QStringLiteral("+225 07 11");
    CartePoint contactsOnly = etablissement();
    contactsOnly.agentQeltNom = QStringLiteral("  ");
    contactsOnly.agentQeltContact = QStringLiteral("+225 07 11");
    contactsOnly.agentQeltEmail = QStringLiteral("a@k.ci");
    const Case cases[] = {
        {"blank head and no agent in the record",
         QJsonObject{{"chef", QJsonObject{{"nom", "  "}}}},
         withNames,
         {"Mme Yapi"},
         {"Ahoua Serge"},
         {"+225 07 11"},
         {},
         0},
        {"the record wins",
         QJsonObject{{"chef", QJsonObject{{"nom", "Dr Konan"}}},
                     {"agent", QJsonObject{{"nom", "Koné"}, {"email", "k@k.ci"}}}},
         withNames,
         {"Dr Konan"},
         {"Koné"},
         {"+225 07 11"},
         {"k@k.ci"},
         0},
        {"contacts without any agent name",
         QJsonObject{{"agent", "x"}},
         contactsOnly,
         {},
         {},
         {},
         {},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.enqueue("GET", QStringLiteral("/carte/structure/3"), FakeReply::envelope(c.record));
        auto sheet = structureSheet(c.point);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return sheet->findChild<QWidget*>("structureStats") != nullptr; }, 5000));
        EXPECT_EQ(texts<QLabel>(sheet.get(), "headName"), c.head);
        EXPECT_EQ(texts<QLabel>(sheet.get(), "agentName"), c.agent);
        EXPECT_EQ(texts<QPushButton>(sheet.get(), "agentPhone"), c.phone);
        EXPECT_EQ(texts<QPushButton>(sheet.get(), "agentEmail"), c.mail);
        EXPECT_EQ(sheet->findChildren<QLabel*>("notProvided").size(), c.notProvided);
    }
}

TEST_F(CarteSheetTest, AStructureShowsOnlyItsIdentityLinesThatAreSet) {
    server_.on("GET", QStringLiteral("/carte/structure/3"),
               FakeReply::envelope(QJsonObject{}).after(std::chrono::milliseconds(300)));
    CartePoint p = etablissement();
    p.code = QStringLiteral("LYC-CLA");
    p.ville = QString();
    auto sheet = structureSheet(p);
    const QList<QWidget*> facts = sheet->findChildren<QWidget*>(QStringLiteral("fact"));
    ASSERT_EQ(facts.size(), 1);
    EXPECT_EQ(facts[0]->property("factKey").toString(), QStringLiteral("Code"));
    // Navigate works while the record loads.
    EXPECT_NE(sheet->findChild<QWidget*>("detailLoading"), nullptr);
    sheet->findChild<QPushButton*>("navigate")->click();
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(CarteSheetTest, AFailedStructureReadShowsNoNamesAtAll) {
    server_.on("GET", QStringLiteral("/carte/structure/3"),
               FakeReply::json(200, QJsonObject{{"success", false}}));
    CartePoint p = etablissement();
    p.responsableNom = QStringLiteral("Mme Yapi");
    auto sheet = structureSheet(p);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet->findChild<QWidget*>("detailError") != nullptr; }, 5000));
    EXPECT_EQ(texts<QLabel>(sheet.get(), "errorText"),
              QStringList{"Impossible de charger la fiche de la structure"});
    EXPECT_TRUE(texts<QLabel>(sheet.get(), "headName").isEmpty());
    sheet->findChild<QPushButton*>("navigate")->click();
    EXPECT_EQ(opened_.size(), 1);
}

}  // namespace
