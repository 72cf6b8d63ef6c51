/*
 * Encodes raw samples as WAV and checks the 44-byte header field by field, then that the samples
 * follow unchanged. Another test covers how voice durations are printed.
 */
#include "core/utils/wav_encoder.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// WAV stores its numbers in little-endian order, so the helpers convert explicitly and read the
// same on any host.
quint32 u32At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16At(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

TEST(EncodeWav, WritesTheMonoSixteenKilohertzHeaderThenTheSamplesUnchanged) {
    struct Case {
        const char* name;
        QByteArray samples;
    };
    // One second is 16000 mono samples of 2 bytes each.
    QByteArray oneSecond(32000, Qt::Uninitialized);
    for (int i = 0; i < oneSecond.size(); ++i) {
        // Multiplying by 7 changes each byte from its neighbour and wraps through all 256 values,
        // so shifted or swapped bytes would show.
        oneSecond[i] = char(i * 7);
    }
    const Case cases[] = {
        {"no samples", QByteArray()},
        {"two frames", QByteArray("\x01\x02\xfe\xff", 4)},
        {"odd byte count gets no padding", QByteArray("\x01\x02\x03", 3)},
        {"one second", oneSecond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray wav = encodeWav(c.samples);
        const auto n = quint32(c.samples.size());
        ASSERT_EQ(wav.size(), 44 + c.samples.size());
        EXPECT_EQ(wav.mid(0, 4), "RIFF");
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
        EXPECT_EQ(u32At(wav, 4), 36 + n);
        EXPECT_EQ(wav.mid(8, 4), "WAVE");
        EXPECT_EQ(wav.mid(12, 4), "fmt ");
        EXPECT_EQ(u32At(wav, 16), 16u);
        EXPECT_EQ(u16At(wav, 20), 1u);
        EXPECT_EQ(u16At(wav, 22), 1u);
        EXPECT_EQ(u32At(wav, 24), 16000u);
        // Bytes per second: 16000 samples of 2 bytes.
        EXPECT_EQ(u32At(wav, 28), 32000u);
        EXPECT_EQ(u16At(wav, 32), 2u);
        EXPECT_EQ(u16At(wav, 34), 16u);
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_EQ(u32At(wav, 40), n);
        EXPECT_EQ(wav.mid(44), c.samples);
    }
}

TEST(EncodeWav, OneSecondOfSamplesMakesA32044ByteFile) {
    const QByteArray wav = encodeWav(QByteArray(32000, '\0'));
    EXPECT_EQ(wav.size(), 32044);
    EXPECT_EQ(u32At(wav, 4), 32036u);
}

TEST(FormatVoiceDuration, ShowsMinutesThenSecondsOnTwoDigits) {
    struct Case {
        int seconds;
        const char* expected;
    };
    // Minutes do not roll over into hours: 3725 is 62 * 60 + 5, so "62:05". A negative duration
    // shows as zero.
    const Case cases[] = {
        {0, "0:00"},  {5, "0:05"},     {59, "0:59"},    {60, "1:00"},
        {75, "1:15"}, {3600, "60:00"}, {3725, "62:05"}, {-3, "0:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(formatVoiceDuration(c.seconds), QString::fromLatin1(c.expected));
    }
}

}  // namespace
