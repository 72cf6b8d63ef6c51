#pragma once

// The whole application as a person gets it, for the features' walkthroughs: KorvaneApp over the
// seeded fake server, signed in, its pages opened through the router's locations (the route
// table and the modules' own builders), its real buttons clicked with QtTest. The desktop's
// answers (the file picked, the file saved, the question answered, the saved file or the link
// opened) go in through the container's providers that the modules read, never by building a
// page by hand.
#include "app/korvane_app.h"
#include "core/notifications/notification_providers.h"
#include "core/providers/provider_container.h"
#include "core/router/router.h"
#include "core/utils/file_saver.h"
#include "features/auth/auth_providers.h"
#include "features/offline/presentation/inline_snack_bar.h"
#include "shared/components/deferred_page.h"
#include "shared/components/image_picker_provider.h"
#include "shared/components/list_model.h"
#include "shared/components/list_table_view.h"
#include "shared/components/map/map_providers.h"
#include "shared/kit/system_seams.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/loopback_api.h"
#include "support/queued_file_picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// What the desktop was asked during a walkthrough, and how it answers.
class WalkDesktop {
  public:
    struct Saved {
        QString name;
        QByteArray bytes;
    };

    QList<ConfirmQuestion> questions;
    bool answer = true;  // yes to every question
    QList<Saved> saved;
    QStringList openedFiles;
    QList<QUrl> openedUrls;
    std::shared_ptr<QueuedFilePicker> picker = std::make_shared<QueuedFilePicker>();

    // The seams the modules hand their pages, all answered here.
    static SystemSeams seamsOf(const std::shared_ptr<WalkDesktop>& desktop) {
        SystemSeams seams;
        seams.confirm = [desktop](QWidget*, ConfirmQuestion question) {
            return askWalkDesktop(desktop, std::move(question));
        };
        seams.save = [desktop](QByteArray bytes, QString name) {
            return saveOnWalkDesktop(desktop, std::move(bytes), std::move(name));
        };
        seams.openFile = [desktop](QString path) {
            return openOnWalkDesktop(desktop, path);
        };
        seams.openUrl = [desktop](const QUrl& url) {
            desktop->openedUrls.append(url);
        };
        return seams;
    }

    // The name of a file saved since, or empty.
    bool wasSaved(const std::function<bool(const QString& name)>& matches) const {
        for (const Saved& file : saved) {
            if (matches(file.name)) {
                return true;
            }
        }
        return false;
    }

  private:
    static QCoro::Task<bool> askWalkDesktop(std::shared_ptr<WalkDesktop> desktop,
                                            ConfirmQuestion question) {
        desktop->questions.append(question);
        const bool yes = desktop->answer;
        co_return yes;
    }
    static QCoro::Task<Result<QString>> saveOnWalkDesktop(std::shared_ptr<WalkDesktop> desktop,
                                                          QByteArray bytes, QString name) {
        desktop->saved.append({name, bytes});
        QString path = QStringLiteral("/home/awa/Téléchargements/") + name;
        co_return path;
    }
    static QCoro::Task<bool> openOnWalkDesktop(std::shared_ptr<WalkDesktop> desktop, QString path) {
        desktop->openedFiles.append(path);
        co_return true;
    }
};

// A person's hands: scrolling to a widget, clicking, typing, choosing.
namespace Walk {

// Scrolls every scroll area around `widget` until it is in view, as a person scrolls to it.
inline void reveal(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(widget, 16, 16);
        }
    }
    QTest::qWait(20);
}

// Clicks a widget once it shows and takes clicks, as a person waits for a button to wake.
inline void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const QPointer<QWidget> guard(widget);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !guard || (guard->isVisible() && guard->isEnabled()); }, 5000))
        << widget->objectName().toStdString() << (widget->isVisible() ? " disabled" : " hidden");
    ASSERT_FALSE(guard.isNull());
    reveal(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Types as a keyboard does, over what the field held; QTest spells ASCII keys only, so other
// letters come as key texts.
inline void typeKeys(QWidget* field, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128 && ch != QLatin1Char('\n')) {
            QTest::keyClick(field, ch.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress,
                        ch == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                        QString(ch));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease,
                          ch == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown,
                          Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &release);
    }
}

inline void type(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    click(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeKeys(edit, text);
    EXPECT_EQ(edit->text(), text);
}

inline void type(QPlainTextEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    click(edit->viewport());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeKeys(edit, text);
}

inline void type(QTextEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    click(edit->viewport());
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeKeys(edit, text);
}

// Opens the drop-down by clicking it, then clicks the line that reads `text`.
inline void choose(QComboBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    click(box);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    // A release right after the opening press is taken as the end of that press.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    view->scrollTo(view->model()->index(index, box->modelColumn()));
    const QRect line = view->visualRect(view->model()->index(index, box->modelColumn()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    EXPECT_EQ(box->currentText(), text);
}

// Clicks a button whose menu pops up at the press, then the entry whose data is `entry` (an
// export's format code) or whose text starts with it (the menu runs its own loop: the entry is
// clicked from a timer).
inline void chooseFromMenu(QToolButton* button, const QString& entry) {
    ASSERT_NE(button, nullptr);
    bool clicked = false;
    int ticks = 0;
    QTimer pick;
    pick.setInterval(30);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        QMenu* menu = button->menu();
        if (!menu) {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
        if (!menu || !menu->isVisible() || clicked) {
            if (menu && menu->isVisible() && ++ticks > 100) {
                menu->close();  // the entry never came: the test fails below, it does not hang
            }
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->isVisible() &&
                (action->data().toString() == entry || action->text().startsWith(entry))) {
                clicked = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        if (++ticks > 100) {
            menu->close();
        }
    });
    pick.start();
    click(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked; }, 5000)) << entry.toStdString();
    pick.stop();
}

// A click on a table's row away from its check box, switch and buttons: the row opens.
inline void openRow(ListTableView* table, int row) {
    ASSERT_NE(table, nullptr);
    ASSERT_GE(row, 0);
    const QRect rect = table->rowRect(row);
    for (int x = rect.left() + 4; x < rect.right(); x += 4) {
        const QPoint at(x, rect.center().y());
        if (table->zoneAt(at).kind == ListZone::Kind::none) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
    FAIL() << "no free place on row " << row;
}

// Clicks the action button of a table's row whose tooltip reads `tooltip`.
inline void clickRowAction(ListTableView* table, int row, const QString& tooltip) {
    ASSERT_NE(table, nullptr);
    ASSERT_GE(row, 0);
    table->scrollTo(table->model()->index(row, 0));
    const QRect rect = table->rowRect(row);
    for (int x = rect.left(); x < rect.right(); x += 2) {
        const QPoint at(x, rect.center().y());
        const ListZone zone = table->zoneAt(at);
        if (zone.kind == ListZone::Kind::action && zone.tooltip == tooltip) {
            ASSERT_TRUE(zone.enabled) << tooltip.toStdString();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, zone.rect.center());
            return;
        }
    }
    FAIL() << "no action \"" << tooltip.toStdString() << "\" on row " << row;
}

// The row of the first item `matches` accepts, or -1.
template <typename Item>
int rowOf(const ListModel<Item>* model, const std::function<bool(const Item&)>& matches) {
    const std::vector<Item>& items = model->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (matches(items[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The visible widget of that type, in the window or over it (a dialog), once it shows.
template <typename Widget>
Widget* waitShown(int timeoutMs = 5000) {
    Widget* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* self = qobject_cast<Widget*>(top); self && self->isVisible()) {
                    found = self;
                    return true;
                }
                for (Widget* child : top->findChildren<Widget*>()) {
                    if (child->isVisible()) {
                        found = child;
                        return true;
                    }
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// Whether a visible snack bar says `text` (whole or in part) within the time.
inline bool noticeShown(const QString& text, int timeoutMs = 5000) {
    return QTest::qWaitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (InlineSnackBar* bar : top->findChildren<InlineSnackBar*>()) {
                    if (bar->isVisible() && bar->text().contains(text)) {
                        return true;
                    }
                }
            }
            return false;
        },
        timeoutMs);
}

}  // namespace Walk

class WalkSilentPlayer final : public SoundPlayer {
  public:
    bool configure(QString*) override { return true; }
    bool replay(QString*) override { return true; }
};

// A walkthrough's fixture: start() signs the account in; go<Page>(location) opens a page.
class AppWalkthrough : public ::testing::Test {
  protected:
    AppWalkthrough() : server_(TestCertificates::instance().trusted()) {}

    void SetUp() override {
        world_ = FakeSeedData::install(server_);
        opener_ = setFileOpener([desktop = desktop_](const QString& path) {
            desktop->openedFiles.append(path);
            return true;
        });
    }

    void TearDown() override {
        app_.reset();
        setFileOpener(opener_);
    }

    // Signs the account in and waits for the shell; a fatal failure otherwise.
    void start(const QString& email = QStringLiteral("admin@korvane.example"),
               QSize size = QSize(1280, 800)) {
        ASSERT_TRUE(server_.listen());
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<FilePicker>(filePickerProvider, desktop_->picker);
        container_.overrideWithValue(systemSeamsProvider,
                                     std::make_shared<SystemSeams>(WalkDesktop::seamsOf(desktop_)));
        // Maps draw without tiles: a walkthrough never reaches a tile server.
        container_.overrideProvider(mapTileLoaderProvider, [](ProviderContainer&) {
            return std::make_shared<MapTileLoader>(MapTileConfig{});
        });
        container_.overrideProvider(notificationSoundProvider, [](ProviderContainer& c) {
            return std::make_shared<NotificationSound>(std::make_unique<WalkSilentPlayer>(),
                                                       c.read(clockProvider));
        });
        beforeStart(container_);
        app_ = std::make_unique<KorvaneApp>(container_);
        app_->resize(size);
        app_->router().setTransitionDurations(0, 0);
        app_->show();
        QApplication::setActiveWindow(app_.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app_.get()));
        QCoro::waitFor(container_.read(authProvider)->login(email, QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return router().isShellShown(); }, 5000));
    }

    // A feature's own overrides of the container, before the application reads it.
    virtual void beforeStart(ProviderContainer&) {}

    Router& router() { return app_->router(); }
    KorvaneApp& app() { return *app_; }
    ProviderContainer& container() { return container_; }
    FakeWorld& world() { return *world_; }
    FakeApiServer& server() { return server_; }
    WalkDesktop& desktop() { return *desktop_; }

    bool reached(const QString& location, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return router().currentLocation() == location; }, timeoutMs);
    }

    // The page on screen, looking through the loader of pages built on demand.
    template <typename Page>
    Page* shown(int timeoutMs = 5000) {
        Page* page = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                QWidget* current = router().currentPage();
                if (auto* deferred = qobject_cast<DeferredPage*>(current)) {
                    current = deferred->content();
                }
                page = qobject_cast<Page*>(current);
                return page != nullptr && page->isVisible();
            },
            timeoutMs);
        return page;
    }

    // Opens a location as a link or the address bar would, and answers the page it shows.
    template <typename Page>
    Page* go(const QString& location) {
        router().go(location);
        return shown<Page>();
    }

    // The requests of that method and path pattern, counted.
    qsizetype sent(const QByteArray& method, const QString& path) const {
        return server_.requestsTo(method, path).size();
    }
    bool waitSent(const QByteArray& method, const QString& path, qsizetype count = 1,
                  int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return sent(method, path) >= count; }, timeoutMs);
    }

    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_;
    ProviderContainer container_;
    std::unique_ptr<KorvaneApp> app_;
    std::shared_ptr<WalkDesktop> desktop_ = std::make_shared<WalkDesktop>();
    FileOpener opener_;
};
