/*
 * Declares the catalogue's two pages and two settings entries, and builds each page from the
 * provider container. Both builders read the same state provider, so the list and the form work on
 * one notifier and an entry saved in the form appears in the list. The route patterns here have no
 * leading slash while SoftwarePaths gives the same locations with one, so a change to either must
 * be made in both.
 */
#include "features/software/software_module.h"

#include "features/auth/session_providers.h"
#include "features/software/domain/software_abilities.h"
#include "features/software/presentation/software_form_page.h"
#include "features/software/presentation/software_list_page.h"
#include "features/software/software_paths.h"
#include "features/software/software_providers.h"
#include "shared/kit/system_seams.h"
#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_providers.h"

namespace {

// Reads each text up to its terminating zero, so it takes only terminated strings such as u""
// literals.
TwinText twin(const char16_t* fr, const char16_t* en) {
    return {QString::fromUtf16(fr), QString::fromUtf16(en)};
}

QWidget* softwareList(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The page co-owns the notifier and the session, but gets the snack bars as a bare pointer
    // that does not keep them alive.
    auto* page = new SoftwareListPage({container.read(softwareStateProvider),
                                       container.read(sessionProvider), c.request.navigator,
                                       container.read(shellSnackBarsProvider).get()});
    // The seams are applied to the finished page. This is not too late for links, because cards
    // ask the page for its opener at each click.
    const std::shared_ptr<SystemSeams> seams = container.read(systemSeamsProvider);
    seams->confirmOn(*page);
    seams->openUrlOn(*page);
    return page;
}

// Creation, and the edit of the entry handed over.
QWidget* softwareForm(const PageContext& c) {
    ProviderContainer& container = c.container;
    // The type asked for must stay the one the list page pushes, since a std::any gives its value
    // back only under its exact type.
    return new SoftwareFormPage({container.read(softwareStateProvider), c.request.navigator,
                                 container.read(shellSnackBarsProvider).get()},
                                c.request.extraAs<Software>());
}

}  // namespace

// Pages are passed as functions, so declaring the module builds none of them.
void declareSoftwareModule(ModuleRegistry& registry) {
    RouteSpec list{.pattern = QStringLiteral("documents/logiciels"),
                   .name = QStringLiteral("logiciels"),
                   .screen = twin(u"Logiciels", u"Software"),
                   // The shell's header names the section in French in both languages.
                   .title = HeaderTitle{twin(u"Logiciels", u"Logiciels")},
                   .page = softwareList};
    list.ownSection = true;
    registry.addRoute(RouteGroup::shell, std::move(list));
    registry.addRoute(RouteGroup::fullWindow,
                      {.pattern = QStringLiteral("documents/logiciels/nouveau"),
                       .name = QStringLiteral("logiciel-nouveau"),
                       .screen = twin(u"Nouveau logiciel", u"New software"),
                       .page = softwareForm});

    // Carries the same permission that the list page asks for before it offers adding, editing and
    // deleting.
    registry.addSettingsEntry({.group = SettingsGroup::administration,
                               .order = 20,
                               .glyph = ShellGlyph::code,
                               .title = twin(u"Gestion des logiciels", u"Software management"),
                               .line = twin(u"Ajouter ou modifier les logiciels à télécharger",
                                            u"Add or edit downloadable software"),
                               .route = SoftwarePaths::list(),
                               .permission = permissionOf(SoftwareAbility::manage).toString()});
    // Leads to the same list as the entry above but names no permission, as the catalogue can also
    // be browsed without managing it.
    registry.addSettingsEntry({.group = SettingsGroup::quickNavigation,
                               .order = 90,
                               .glyph = ShellGlyph::code,
                               .title = twin(u"Logiciels", u"Logiciels"),
                               .route = SoftwarePaths::list()});
}
