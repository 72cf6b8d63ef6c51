#pragma once

#include <QByteArray>
#include <QString>

// Voice notes: the recorder hands over raw 16-bit mono PCM at 16000 Hz.

// A WAV file: the 44-byte RIFF header for that format, then the samples unchanged.
QByteArray encodeWav(const QByteArray& samples);

// "m:ss"; minutes are not wrapped into hours, a negative duration reads as 0:00.
QString formatVoiceDuration(int seconds);
