#include "core/theme/app_theme.h"
#include "core/theme/app_colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

const ThemeData& themeOf(bool dark) {
    return dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
}

// A shown top-level window holding the widgets under test, rendered as the user would see it.
class Window {
  public:
    Window() : root_(std::make_unique<QWidget>()), layout_(new QVBoxLayout(root_.get())) {
        root_->resize(400, 640);
    }

    template <typename W>
    W* add(W* widget) {
        layout_->addWidget(widget);
        return widget;
    }

    QImage render() {
        layout_->addStretch(1);
        root_->show();
        QApplication::processEvents();
        image_ = root_->grab().toImage();
        return image_;
    }

    // The colour at a point of a child, in the child's own coordinates.
    QRgb at(const QWidget* child, QPoint point) const {
        return image_.pixel(child->mapTo(root_.get(), point)) | 0xFF000000u;
    }
    QRgb background() const { return image_.pixel(root_->width() - 2, root_->height() - 2); }

  private:
    std::unique_ptr<QWidget> root_;
    QVBoxLayout* layout_;
    QImage image_;
};

QPoint leftMiddle(const QWidget* w) {
    return {10, w->height() / 2};
}

QPoint topLeftInside(const QWidget* w) {
    return {w->width() / 2, 4};
}

struct ControlCase {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QPoint(const QWidget*)> where;
    QRgb expected;
};

// The brand's controls look the same whichever theme is on; only the window changes.
TEST(AppTheme, StandardControlsKeepTheLightLookInTheDarkThemeWhileTheWindowChanges) {
    const ControlCase cases[] = {
        {"raised button", [] { return new QPushButton(QStringLiteral("Valider")); }, leftMiddle,
         0xFF0B6E4F},
        {"top bar",
         [] {
             auto* bar = new QFrame;
             bar->setProperty("role", QStringLiteral("topBar"));
             bar->setFixedHeight(56);
             return bar;
         },
         topLeftInside, 0xFFF77F00},
        {"card",
         [] {
             auto* card = new QFrame;
             card->setProperty("card", true);
             card->setFixedHeight(60);
             return card;
         },
         [](const QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }, 0xFFFFFFFF},
        {"chip",
         [] {
             auto* chip = new QPushButton(QStringLiteral("Actif"));
             chip->setProperty("chip", true);
             return chip;
         },
         [](const QWidget* w) { return QPoint(4, w->height() / 2); }, 0xFFF2F3F4},
        {"progress track",
         [] {
             auto* bar = new QProgressBar;
             bar->setValue(0);
             return bar;
         },
         [](const QWidget* w) { return QPoint(w->width() - 4, w->height() / 2); }, 0xFFE0F5ED},
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(themeOf(dark));
        Window window;
        std::vector<QWidget*> widgets;
        for (const ControlCase& c : cases) {
            widgets.push_back(window.add(c.make()));
        }
        window.render();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(window.at(widgets[i], cases[i].where(widgets[i])), cases[i].expected);
        }
        EXPECT_EQ(window.background(), dark ? 0xFF1A1D21u : 0xFFFFFFFFu);
    }
}

TEST(AppTheme, SnackBarAndTooltipSwapTheirColoursWithTheTheme) {
    struct Case {
        bool dark;
        QRgb snackBackground;
        QRgb snackText;
        QRgb tipBackground;
        QRgb tipText;
    };
    const Case cases[] = {
        {false, 0xFF1A1D21, 0xFFE5E7E9, 0xFFF2F3F4, 0xFF1A1D21},
        {true, 0xFFE5E7E9, 0xFF1A1D21, 0xFF2A2D32, 0xFFE5E7E9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        AppTheme::apply(themeOf(c.dark));
        Window window;
        auto* snack = window.add(new QFrame);
        snack->setProperty("role", QStringLiteral("snackbar"));
        auto* message = new QLabel(QStringLiteral("Enregistré"), snack);
        (new QHBoxLayout(snack))->addWidget(message);
        window.render();
        EXPECT_EQ(window.at(snack, QPoint(3, snack->height() / 2)), c.snackBackground);
        EXPECT_EQ(message->palette().color(QPalette::WindowText).rgba(), c.snackText);

        QToolTip::showText(QPoint(50, 50), QStringLiteral("Aide"));
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible()) {
                tip = w;
            }
        }
        ASSERT_NE(tip, nullptr);
        const QImage tipImage = tip->grab().toImage();
        EXPECT_EQ(tipImage.pixel(3, tipImage.height() / 2) | 0xFF000000u, c.tipBackground);
        EXPECT_EQ(tip->palette().color(QPalette::WindowText).rgba(), c.tipText);
        QToolTip::hideText();
    }
}

TEST(AppTheme, TextFieldsShowTheErrorStateWithARedBorder) {
    AppTheme::apply(AppTheme::lightTheme());
    Window window;
    auto* plain = window.add(new QLineEdit);
    auto* wrong = window.add(new QLineEdit);
    wrong->setProperty("error", true);
    window.render();
    const QPoint topEdge(plain->width() / 2, 0);
    EXPECT_EQ(window.at(wrong, topEdge), 0xFFC62828u);
    EXPECT_NE(window.at(plain, topEdge), 0xFFC62828u);
}

TEST(AppTheme, SwitchThumbIsPrimaryWhenOnAndSlateWhenOff) {
    AppTheme::apply(AppTheme::lightTheme());
    Window window;
    auto* on = window.add(new QCheckBox(QStringLiteral("Son")));
    auto* off = window.add(new QCheckBox(QStringLiteral("Son")));
    for (QCheckBox* box : {on, off}) {
        box->setProperty("variant", QStringLiteral("switch"));
    }
    on->setChecked(true);
    window.render();
    // The thumb sits at the right end of a 40 × 24 indicator when on, at the left end when off.
    EXPECT_EQ(window.at(on, QPoint(29, on->height() / 2)), AppColors::primary);
    EXPECT_EQ(window.at(off, QPoint(11, off->height() / 2)), AppColors::slate);
}

TEST(AppTheme, EachThemeIsBuiltOnceFromKnownTokensAndCarriesItsScheme) {
    EXPECT_EQ(&AppTheme::lightTheme(), &AppTheme::lightTheme());
    for (const ThemeData* theme : {&AppTheme::lightTheme(), &AppTheme::darkTheme()}) {
        EXPECT_FALSE(theme->styleSheet.contains(u'@')) << "unresolved colour token";
    }
    EXPECT_FALSE(AppTheme::lightTheme().dark);
    EXPECT_TRUE(AppTheme::darkTheme().dark);
    EXPECT_EQ(AppTheme::darkTheme().scheme, ColorScheme::dark());
    EXPECT_EQ(AppTheme::darkTheme().palette.color(QPalette::Window).rgba(), 0xFF1A1D21u);
}

}  // namespace
