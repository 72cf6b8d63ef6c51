// libFuzzer entry: every input is one answer body handed to every reader of answers
// (AnswerReaders). Built by scripts/fuzz; see README.md for a longer run.

#include "fuzz/answer_readers.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The repositories' tasks run on an event loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)AnswerReaders::readEverywhere(body);
    return 0;
}
