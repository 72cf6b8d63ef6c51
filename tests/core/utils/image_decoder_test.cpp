/*
 * Encodes plain pictures in memory, decodes them again and compares sizes, both through the worker
 * and with the direct call. A second test blocks the worker to show that decoding waits its turn
 * there while the calling thread keeps processing events.
 */
#include "core/utils/image_decoder.h"
#include "core/utils/background_worker.h"
#include "support/coro.h"

#include <QBuffer>
#include <QImage>
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray encodedImage(QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Parameters are taken by value so that they live in the coroutine while it is suspended. The
// shared optional stays empty until the decode ends, which lets the test poll it.
QCoro::Task<void> decodeInto(std::shared_ptr<ImageDecoder> decoder, QByteArray bytes, int side,
                             std::shared_ptr<std::optional<QImage>> out) {
    QImage image = co_await decoder->decode(std::move(bytes), side);
    *out = image;
}

TEST(ImageDecoder, APictureIsDecodedNoLargerThanTheSquareItCovers) {
    struct Case {
        const char* name;
        QSize size;
        const char* format;
        int side;
        QSize expected;
    };
    // The shorter side is brought down to the requested one and the other follows: for 2400 x 1800
    // at 140, 2400 * 140 / 1800 = 186.67, cut to 186. A picture with a side already below the
    // request keeps its size, and 0 turns scaling off.
    const Case cases[] = {
        {"a wide photo", {2400, 1800}, "JPG", 140, {186, 140}},
        {"a tall picture", {600, 1200}, "PNG", 128, {128, 256}},
        {"already small", {100, 60}, "PNG", 140, {100, 60}},
        {"one side smaller than the square", {1000, 100}, "PNG", 140, {1000, 100}},
        {"full size asked", {800, 600}, "PNG", 0, {800, 600}},
    };
    auto decoder = std::make_shared<ImageDecoder>(
        std::make_shared<BackgroundWorker>(QStringLiteral("decoder-test")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = encodedImage(c.size, c.format);
        const QImage image = await(decoder->decode(bytes, c.side));
        EXPECT_EQ(image.size(), c.expected);
        EXPECT_EQ(ImageDecoder::decodeHere(bytes, c.side).size(), c.expected);
    }
    // Unreadable or empty bytes give a null image.
    EXPECT_TRUE(await(decoder->decode(QByteArrayLiteral("not a picture"), 140)).isNull());
    EXPECT_TRUE(await(decoder->decode(QByteArray(), 140)).isNull());
}

TEST(ImageDecoder, DecodesOnItsWorkerWhileTheCallerGoesOn) {
    auto worker = std::make_shared<BackgroundWorker>(QStringLiteral("decoder-busy"));
    auto decoder = std::make_shared<ImageDecoder>(worker);
    auto gate = std::make_shared<QSemaphore>();
    auto busy = worker->run([gate] { gate->acquire(); });  // holds the worker

    auto decoded = std::make_shared<std::optional<QImage>>();
    auto task = decodeInto(decoder, encodedImage({1600, 1200}, "PNG"), 140, decoded);
    // Events are processed during this wait, so a finished decode would have had the chance to
    // fill the optional.
    QTest::qWait(50);
    EXPECT_FALSE(decoded->has_value());  // waits for the worker, not done on this thread

    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoded->has_value(); }));
    EXPECT_EQ((*decoded)->size(), QSize(186, 140));
    await(std::move(busy));
}

}  // namespace
