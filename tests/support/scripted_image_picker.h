#pragma once

#include "shared/components/image_picker.h"

// Picks for the person: answers whatever the test put in `next`, and counts the asks.
class ScriptedImagePicker final : public ImagePicker {
  public:
    QCoro::Task<ImagePick> pickImage(QWidget*, qint64 byteLimit) override {
        ++asked;
        limit = byteLimit;
        ImagePick answer = next;
        co_return answer;
    }
    ImagePick next = std::optional<PickedImage>();
    int asked = 0;
    qint64 limit = 0;
};
