#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "shared/components/file_dialog_image_picker.h"

// The image picker screens ask for pictures; the desktop's file dialog unless overridden (tests,
// walkthroughs).
inline const Provider<ImagePicker> imagePickerProvider{
    "imagePickerProvider", [](ProviderContainer&) -> std::shared_ptr<ImagePicker> {
        return std::make_shared<FileDialogImagePicker>();
    }};

// The file picker screens ask for files to send (imports, uploads); the desktop's file dialog
// unless overridden.
inline const Provider<FilePicker> filePickerProvider{
    "filePickerProvider", [](ProviderContainer&) -> std::shared_ptr<FilePicker> {
        return std::make_shared<FileDialogFilePicker>();
    }};
