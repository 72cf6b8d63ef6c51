/*
 * Checks the two detail sheets on their own, without the map page. A test fills in a CartePoint,
 * builds a sheet on it and reads back rows, sections and links. Where there is more to fetch, the
 * sheet asks through the notifier and record() goes from loading to shown or failed, which
 * settled() detects; a sheet with nothing to fetch stays at none. Links go to a recording
 * callback, so opened_ holds the addresses the user would have been sent to.
 */
#include "carte_fixture.h"
#include "features/map/presentation/carte_links.h"
#include "features/map/presentation/carte_point_sheet.h"
#include "features/map/presentation/carte_stat_chip.h"
#include "features/map/presentation/carte_structure_sheet.h"

#include "shared/components/detail_sheet.h"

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

    // The caller owns the sheet, which as a local of the test is destroyed before notifier_ and
    // opened_, the members it works with.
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
        // Captures the fixture, so the callback must not be used once the test object is gone.
        return [this](const QUrl& url) {
            opened_.append(url);
        };
    }
    static CartePoint dren(int regionId) {
        CartePoint p;
        // The same number serves as region id, so dren(2) reads /carte/region/2.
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
        // Makes the sheet read /carte/structure/3. Names and contacts are left empty for the tests
        // to fill in.
        p.id = 3;
        p.type = QStringLiteral("structure");
        p.typeStructure = QStringLiteral("etablissement");
        p.libelle = QStringLiteral("Lycée classique");
        p.latitude = 5.347;
        p.longitude = -3.987;
        return p;
    }
    // The section of that title in what the sheet shows; an empty one when there is none.
    static DetailSection section(const CarteSheet& sheet, const QString& title) {
        // The first match wins. Callers recognise a missing section by its empty title.
        for (const DetailSection& s : sheet.description().sections) {
            if (s.title == title) {
                return s;
            }
        }
        return {};
    }
    static QStringList linkTexts(const DetailSection& section) {
        QStringList out;
        for (const DetailLink& link : section.links) {
            out.append(link.text);
        }
        return out;
    }
    static QString errorText(const CarteSheet& sheet) {
        // A sheet without an error label gives an empty string, so a comparison fails instead of
        // reading through null.
        auto* label = sheet.findChild<QLabel*>(QStringLiteral("errorText"));
        return label ? label->text() : QString();
    }
    static bool settled(const CarteSheet& sheet) {
        // none is left out: waiting on a sheet that fetches nothing would run to the timeout.
        return sheet.record() == CarteSheet::Record::shown ||
               sheet.record() == CarteSheet::Record::failed;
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
    // Five facts, of which the sheet takes the first three: "c" has a row and "d" has none.
    p.data = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}};
    auto sheet = pointSheet(p);
    EXPECT_EQ(sheet->sheet()->rowValue("c"), QStringLiteral("3"));
    EXPECT_TRUE(sheet->sheet()->rowValue("d").isEmpty());
    EXPECT_TRUE(sheet->sheet()->rowValue("État").isEmpty());
    // The row prints four decimals, so 5.36 is padded to 5.3600.
    EXPECT_EQ(sheet->sheet()->rowValue("Position"), QStringLiteral("5.3600, -4.0083"));
    EXPECT_EQ(sheet->sheet()->badgeTexts(), QStringList{"Équipement"});
    EXPECT_EQ(sheet->record(), CarteSheet::Record::none);

    p.etat = QStringLiteral("bon");
    auto withStatus = pointSheet(p);
    EXPECT_EQ(withStatus->sheet()->rowValue("État"), QStringLiteral("bon"));
}

TEST_F(CarteSheetTest, NavigateOpensTheExactPositionOnAWebMap) {
    CartePoint p = etablissement();
    p.latitude = 5.36;
    // Four decimals would turn this into -4.0083; the link must carry the full value, unlike the
    // Position row.
    p.longitude = -4.00830000001;
    auto sheet = pointSheet(p);
    sheet->sheet()->button("navigate")->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened_[0].path(), QStringLiteral("/maps"));
    EXPECT_EQ(opened_[0].query(), QStringLiteral("q=5.36,-4.00830000001"));
    // A number this small is easily printed with an exponent; the link text has to be plain
    // decimals.
    EXPECT_EQ(CarteLinks::shortest(1e-7), QStringLiteral("0.0000001"));
}

TEST_F(CarteSheetTest, OnlyPhoneMailAndSecureWebLinksOpen) {
    struct Case {
        QUrl url;
        bool opens;
    };
    // Refused are a blank phone number, a file address, plain http, and an https address with no
    // host.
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
    // The point's id is still 2, but it is not used in place of the missing region id, so nothing
    // is fetched.
    p.regionId.reset();
    auto sheet = pointSheet(p);
    // Leaves time for a request to reach the server, so that the empty list below means none was
    // sent.
    QTest::qWait(50);
    EXPECT_EQ(sheet->record(), CarteSheet::Record::none);
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(CarteSheetTest, ARegionShowsItsFiguresAndTheFirstContactOfEachRole) {
    // The order of the contacts matters: a chef_service with a blank name, then two
    // admin_regional, of which the first must be taken. The counts mix text, a decimal and missing
    // keys.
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
    // Already loading once the sheet is built, before the test has run the event loop.
    EXPECT_EQ(sheet->record(), CarteSheet::Record::loading);
    EXPECT_NE(sheet->findChild<QWidget*>("detailLoading"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*sheet); }, 5000));
    ASSERT_EQ(sheet->record(), CarteSheet::Record::shown);
    EXPECT_EQ(sheet->findChild<QWidget*>("detailLoading"), nullptr);
    const DetailSection region = section(*sheet, "Région");
    // The section takes the record's name, not the point's "Bouaké".
    EXPECT_EQ(region.lead, QStringLiteral("Gbêkê"));
    EXPECT_EQ(region.text, QStringLiteral("Chef-lieu : Bouaké"));
    // Counts the server wrote as text or with decimals read as whole numbers.
    QList<int> figures;
    for (const CarteStatChip* chip :
         sheet->findChild<QWidget*>("regionStats")->findChildren<CarteStatChip*>()) {
        figures.append(chip->value());
    }
    // "12" reads as 12, 7.9 is cut to 7, and the three figures missing from the record show 0.
    EXPECT_EQ(figures, (QList<int>{12, 7, 0, 0, 0}));
    // admin_regional fills the CSI section and chef_service the CSIA one.
    const DetailSection csi = section(*sheet, "CSI");
    const DetailSection csia = section(*sheet, "CSIA");
    EXPECT_EQ(csi.lead, QStringLiteral("Mariam Bamba"));
    EXPECT_EQ(sheet->sheet()->rowValue("Fonction"), QStringLiteral("Administratrice"));
    EXPECT_EQ(linkTexts(csi), (QStringList{"\u260E  +225 07 00 04", "\u2709  m@k.ci"}));
    // A blank name is no contact: no link either.
    EXPECT_TRUE(csia.lead.isEmpty());
    EXPECT_EQ(csia.empty, QStringLiteral("Non renseigné"));
    // A phone number was sent for this contact, but without a name it gets no button.
    EXPECT_EQ(sheet->sheet()->button("csiaPhone"), nullptr);
    sheet->sheet()->button("csiPhone")->click();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0], CarteLinks::phone("+225 07 00 04"));
    EXPECT_EQ(server_.requestsTo("GET", QStringLiteral("/carte/region/2")).size(), 1);
}

TEST_F(CarteSheetTest, AFailedRegionReadLeavesThePointAndNavigate) {
    server_.on("GET", QStringLiteral("/carte/region/5"), FakeReply::failure(500, "Panne"));
    auto sheet = pointSheet(dren(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*sheet); }, 5000));
    EXPECT_EQ(sheet->record(), CarteSheet::Record::failed);
    // The sheet shows its own wording, not the server's "Panne".
    EXPECT_EQ(errorText(*sheet), QStringLiteral("Impossible de charger les données de la région"));
    EXPECT_NE(sheet->sheet()->button("navigate"), nullptr);
    // What the point itself brought stays on screen: title, position and the navigate button.
    EXPECT_EQ(sheet->description().hero.title, QStringLiteral("Bouaké"));
    EXPECT_EQ(sheet->sheet()->rowValue("Position"), QStringLiteral("7.6900, -5.0300"));
}

TEST_F(CarteSheetTest, TheStructureRecordFallsBackOnThePointsNames) {
    struct Case {
        const char* name;
        QJsonObject record;
        CartePoint point;
        QString head;
        QString agent;
        QStringList links;
    };
    // The fallback goes field by field. In the second case the record's agent has a name and an
    // email but no phone, so those two come from the record and the phone from this point.
    CartePoint withNames = etablissement();
    withNames.responsableNom = QStringLiteral("Mme Yapi");
    withNames.agentQeltNom = QStringLiteral("Ahoua Serge");
    withNames.agentQeltContact = QStringLiteral("+225 07 11");
    // Contact details but a blank agent name. With "agent" sent as plain text instead of an
    // object, no name is found anywhere, and the phone and email are left out with it.
    CartePoint contactsOnly = etablissement();
    contactsOnly.agentQeltNom = QStringLiteral("  ");
    contactsOnly.agentQeltContact = QStringLiteral("+225 07 11");
    contactsOnly.agentQeltEmail = QStringLiteral("a@k.ci");
    const Case cases[] = {
        {"blank head and no agent in the record",
         QJsonObject{{"chef", QJsonObject{{"nom", "  "}}}},
         withNames,
         "Mme Yapi",
         "Ahoua Serge",
         {"\u260E  +225 07 11"}},
        {"the record wins",
         QJsonObject{{"chef", QJsonObject{{"nom", "Dr Konan"}}},
                     {"agent", QJsonObject{{"nom", "Koné"}, {"email", "k@k.ci"}}}},
         withNames,
         "Dr Konan",
         "Koné",
         {"\u260E  +225 07 11", "\u2709  k@k.ci"}},
        {"contacts without any agent name", QJsonObject{{"agent", "x"}}, contactsOnly, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One queued answer per case, taken by the sheet opened right after.
        server_.enqueue("GET", QStringLiteral("/carte/structure/3"), FakeReply::envelope(c.record));
        auto sheet = structureSheet(c.point);
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*sheet); }, 5000));
        ASSERT_EQ(sheet->record(), CarteSheet::Record::shown);
        // The figures block is there although none of these records holds any figures.
        EXPECT_NE(sheet->findChild<QWidget*>("structureStats"), nullptr);
        const DetailSection head = section(*sheet, "Chef de structure");
        const DetailSection agent = section(*sheet, "Agent QELT");
        EXPECT_EQ(head.lead, c.head);
        EXPECT_EQ(agent.lead, c.agent);
        EXPECT_EQ(linkTexts(agent), c.links);
        EXPECT_EQ(head.empty, QStringLiteral("Non renseigné"));
        EXPECT_EQ(agent.empty, QStringLiteral("Non renseigné"));
    }
}

TEST_F(CarteSheetTest, AStructureShowsOnlyItsIdentityLinesThatAreSet) {
    // The 300 ms delay keeps the sheet loading during the checks, so the rows they read come from
    // the point alone.
    server_.on("GET", QStringLiteral("/carte/structure/3"),
               FakeReply::envelope(QJsonObject{}).after(std::chrono::milliseconds(300)));
    CartePoint p = etablissement();
    p.code = QStringLiteral("LYC-CLA");
    p.ville = QString();
    auto sheet = structureSheet(p);
    EXPECT_EQ(sheet->sheet()->rowValue("Code"), QStringLiteral("LYC-CLA"));
    EXPECT_TRUE(sheet->sheet()->rowValue("Ville").isEmpty());
    EXPECT_TRUE(sheet->sheet()->rowValue("Région").isEmpty());
    EXPECT_EQ(sheet->sheet()->rowValue("Position"), QStringLiteral("5.3470, -3.9870"));
    // Navigate works while the record loads.
    EXPECT_EQ(sheet->record(), CarteSheet::Record::loading);
    EXPECT_NE(sheet->findChild<QWidget*>("detailLoading"), nullptr);
    sheet->sheet()->button("navigate")->click();
    // The test ends with the answer still on its way, so the sheet is also destroyed in mid-load.
    EXPECT_EQ(opened_.size(), 1);
}

TEST_F(CarteSheetTest, AFailedStructureReadShowsNoNamesAtAll) {
    // An HTTP 200 with success set to false is a failed read.
    server_.on("GET", QStringLiteral("/carte/structure/3"),
               FakeReply::json(200, QJsonObject{{"success", false}}));
    CartePoint p = etablissement();
    // The point has this name to fall back on, yet the section is missing altogether: the fallback
    // applies only once a record has been read.
    p.responsableNom = QStringLiteral("Mme Yapi");
    auto sheet = structureSheet(p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(*sheet); }, 5000));
    EXPECT_EQ(sheet->record(), CarteSheet::Record::failed);
    EXPECT_EQ(errorText(*sheet), QStringLiteral("Impossible de charger la fiche de la structure"));
    EXPECT_TRUE(section(*sheet, "Chef de structure").title.isEmpty());
    sheet->sheet()->button("navigate")->click();
    EXPECT_EQ(opened_.size(), 1);
}

}  // namespace
