/*
 * Builds the WAV file in one pass: the buffer gets its final size up front, then a moving pointer
 * writes the header fields in file order and the samples follow, so the order of the calls is the
 * layout.
 */
#include "core/utils/wav_encoder.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 kSampleRate = 16000;
constexpr quint16 kChannels = 1;
constexpr quint16 kBitsPerSample = 16;
constexpr quint16 kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr quint32 kByteRate = kSampleRate * kBlockAlign;
constexpr qsizetype kHeaderSize = 44;

template <typename T>
void put(char*& at, T value) {
    qToLittleEndian(value, at);
    at += sizeof(T);
}

void put(char*& at, const char (&tag)[5]) {
    std::copy(tag, tag + 4, at);
    at += 4;
}

}  // namespace

QByteArray encodeWav(const QByteArray& samples) {
    const auto dataSize = static_cast<quint32>(samples.size());
    QByteArray wav(kHeaderSize + samples.size(), Qt::Uninitialized);
    char* at = wav.data();
    put(at, "RIFF");
    // The RIFF size leaves out the tag and this field, 8 of the 44 header bytes: 32000 bytes of
    // samples give 32036.
    put(at, quint32(36 + dataSize));
    put(at, "WAVE");
    put(at, "fmt ");
    put(at, quint32(16));
    put(at, quint16(1));  // PCM
    put(at, kChannels);
    put(at, kSampleRate);
    put(at, kByteRate);
    put(at, kBlockAlign);
    put(at, kBitsPerSample);
    put(at, "data");
    put(at, dataSize);
    std::copy(samples.cbegin(), samples.cend(), at);
    return wav;
}

QString formatVoiceDuration(int seconds) {
    const int total = std::max(seconds, 0);
    // Seconds are padded to two digits: 65 gives "1:05".
    return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}
