/*
 * Checks the helpers a referential's list screen is put together from: the figures in its header,
 * its deletion, its busy flag and the notice after a form is saved. EntriesNotifier and
 * EntriesScreen carry just what these helpers need and record what reaches them. The busy and form
 * tests also end the notifier or the screen halfway, to see that what comes later has no effect.
 */
#include "shared/components/referential_list.h"

#include "support/coro.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The id is empty for an entry that has not been stored, and the deletion refuses such an entry.
struct Entry {
    std::optional<int> id;
    QString name;
};

// The cases fill this by position: {40, 33, 7} is 40 in total, 33 active and 7 inactive.
struct EntryFigures {
    int total = 0;
    int actifs = 0;
    int inactifs = 0;
};

// Either flag is enough to make the screen busy.
struct EntriesState {
    bool isImporting = false;
    bool isDownloading = false;
};

// A referential's notifier as the list calls it: its state and its deletion.
class EntriesNotifier {
  public:
    const EntriesState& state() const { return state_; }
    EntriesState state_;
    QList<int> removed;
    Result<void> answer = ok();

    QCoro::Task<Result<void>> remove(int id) {
        removed.append(id);
        // Hands out a copy, so the member keeps its value for the next deletion until the test
        // changes it.
        Result<void> answer = this->answer;
        co_return answer;
    }
};

// figures() wants an icon function, but the test compares labels and values only, so an empty icon
// will do.
QIcon entriesIcon(const QColor&) {
    return {};
}

TEST(ReferentialFigures, TheCountComesFirstThenTheActiveAndInactiveOnesOnceCounted) {
    const ReferentialList::FigureWords words{QStringLiteral("entrée(s)"), QStringLiteral("actives"),
                                             QStringLiteral("inactives")};
    struct Case {
        const char* name;
        std::optional<EntryFigures> counted;
        int listed;
        QStringList shown;  // "label value"
    };
    // Zero reads differently once counted: an empty list without figures shows nothing, while
    // figures of zero show the total and the active count. The inactive figure needs a count above
    // zero, so {40, 33, 7} gives three entries and {40, 40, 0} gives two.
    const Case cases[] = {
        {"nothing listed nor counted", std::nullopt, 0, {}},
        {"the list's total until the server counts", std::nullopt, 12, {"entrée(s) 12"}},
        {"counted, even at zero", EntryFigures{0, 0, 0}, 0, {"entrée(s) 0", "actives 0"}},
        {"the server's total, not the list's; no inactive figure at zero",
         EntryFigures{40, 40, 0},
         15,
         {"entrée(s) 40", "actives 40"}},
        {"with inactive ones",
         EntryFigures{40, 33, 7},
         15,
         {"entrée(s) 40", "actives 33", "inactives 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        for (const ListPageHeroStat& stat : ReferentialList::figures(
                 entriesIcon, ReferentialList::countsOf(c.counted, c.listed), words)) {
            shown.append(stat.label + QLatin1Char(' ') + stat.value);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ReferentialDeletion, OnlyStoredEntriesGoAndTheNotifiersAnswerIsTheDeletions) {
    auto entries = std::make_shared<EntriesNotifier>();
    const ListScreenDeletion<Entry> deletion = ReferentialList::deletion<Entry>(
        entries,
        [](const Entry& e) {
            return ConfirmQuestion{e.name, e.name, e.name};
        },
        QStringLiteral("Entrée supprimée"));
    EXPECT_FALSE(deletion.removable(Entry{std::nullopt, QStringLiteral("nouvelle")}));
    EXPECT_TRUE(deletion.removable(Entry{4, QStringLiteral("stockée")}));
    EXPECT_EQ(deletion.done, QStringLiteral("Entrée supprimée"));

    EXPECT_TRUE(await(deletion.remove(Entry{4, QString()})));
    // The same deletion object is used again: the new answer reaches it through the notifier, and
    // its message must come back unchanged.
    entries->answer = fail(ServerFailure(QStringLiteral("Entrée liée")));
    const Result<void> refused = await(deletion.remove(Entry{9, QString()}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), QStringLiteral("Entrée liée"));
    // The refused id is there too, because the notifier notes it before answering. The ids also
    // show that the deletion unwraps the entry's optional id.
    EXPECT_EQ(entries->removed, (QList<int>{4, 9}));
}

TEST(ReferentialBusy, AnImportOrADownloadHoldsTheScreenWhileTheNotifierLives) {
    auto entries = std::make_shared<EntriesNotifier>();
    const std::function<bool()> busy = ReferentialList::busy(entries);
    EXPECT_FALSE(busy());
    entries->state_.isImporting = true;
    EXPECT_TRUE(busy());
    // Filled by position: no import, but a download under way.
    entries->state_ = {false, true};
    EXPECT_TRUE(busy());
    // The download flag was still set, so a callable that kept the notifier alive would answer
    // true here.
    entries.reset();
    EXPECT_FALSE(busy());
}

// Its feed is empty, as the test is about the notice alone. Notices go to a list owned by the
// test, which can be read after the screen is deleted, and an error would be marked with "! ".
class EntriesScreen : public ListScreen<Entry> {
  public:
    explicit EntriesScreen(QStringList* notices) {
        ListScreenSpec<Entry> spec;
        spec.title = QStringLiteral("Entrées");
        spec.feed.items = [] {
            return QList<Entry>();
        };
        spec.feed.status = [] {
            return ListFeedStatus{};
        };
        spec.key = [](const Entry& e) {
            // Entries without an id would share the key 0; none are listed here.
            return ListKey(e.id.value_or(0));
        };
        spec.notice = [notices](const QString& text, bool error) {
            notices->append((error ? QStringLiteral("! ") : QString()) + text);
        };
        build(std::move(spec));
    }
};

// A dialog that closes after a moment, saved or not.
QCoro::Task<bool> dialogClosing(bool saved) {
    QTimer timer;
    timer.setSingleShot(true);
    // The wait suspends the coroutine, which gives the test time to delete the screen before the
    // dialog answers.
    timer.start(20);
    co_await timer;
    co_return saved;
}

TEST(ReferentialForm, OnlyASaveIsSaidAndOnlyWhileTheScreenIsThere) {
    QStringList notices;
    auto* screen = new EntriesScreen(&notices);
    // Turns null when the screen is deleted, which the end of the test checks.
    QPointer<ListScreenBase> guard(screen);

    QCoro::Task<void> cancelled = ReferentialList::noticeWhenSaved(screen, dialogClosing(false),
                                                                   QStringLiteral("Enregistrée"));
    await(std::move(cancelled));
    EXPECT_TRUE(notices.isEmpty());

    QCoro::Task<void> saved = ReferentialList::noticeWhenSaved(screen, dialogClosing(true),
                                                               QStringLiteral("Enregistrée"));
    await(std::move(saved));
    EXPECT_EQ(notices, QStringList{QStringLiteral("Enregistrée")});

    // The screen closed while its dialog was open.
    QCoro::Task<void> late =
        ReferentialList::noticeWhenSaved(screen, dialogClosing(true), QStringLiteral("Tardive"));
    // The task has started but its timer has not fired, as the event loop has not run since. The
    // save that follows finds no screen, so the list keeps its single notice.
    delete screen;
    await(std::move(late));
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(notices.size(), 1);
}

}  // namespace
