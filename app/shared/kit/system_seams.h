#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "shared/components/confirm_dialog.h"
#include "shared/kit/file_export.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

// Where the application meets the desktop for people's answers and files: the yes-or-no
// question, the file kept for the person (an export, a template, a receipt), the saved file
// opened, a link handed to the desktop. Every module hands these to the pages it builds; an
// empty member leaves a page its own (the desktop's question box, folders and programs).
// Tests and walkthroughs fill them through the container, so that the pages they open are the
// ones the application builds. The pickers have their providers beside the pickers
// (image_picker_provider.h).
struct SystemSeams {
    ConfirmSeam confirm;
    FileExport::Save save;
    std::function<QCoro::Task<bool>(QString path)> openFile;
    // Pages check a link (its scheme, its host) before they hand it here.
    std::function<void(const QUrl& url)> openUrl;

    // Hands the question to a page's setter when one is set.
    template <typename Page>
    void confirmOn(Page& page) const {
        if (confirm) {
            page.setConfirm(confirm);
        }
    }
    template <typename Page>
    void openUrlOn(Page& page) const {
        if (openUrl) {
            page.setOpenUrl(openUrl);
        }
    }
};

inline const Provider<SystemSeams> systemSeamsProvider{
    "systemSeamsProvider", [](ProviderContainer&) -> std::shared_ptr<SystemSeams> {
        return std::make_shared<SystemSeams>();
    }};
