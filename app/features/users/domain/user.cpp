#include "features/users/domain/user.h"

#include <QStringList>

namespace {

// The avatars' hues an id is spread over.
constexpr quint64 kAvatarHues = 8;

}  // namespace

QString User::fullName() const {
    return prenom + QLatin1Char(' ') + nom;
}

QString User::initials() const {
    const QStringList pieces = fullName().split(QLatin1Char(' '));
    if (pieces.size() >= 2) {
        // An empty first or last name gives an empty piece: take what letters there are.
        QString letters = pieces[0].left(1) + pieces[1].left(1);
        if (letters.isEmpty()) {
            return QStringLiteral("?");
        }
        return letters.toUpper();
    }
    const QString name = fullName();
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

int User::avatarPaletteIndex(int id) {
    // A 30-bit mix of the id: 128-bit product, halves folded, then the top word folded in.
    const auto product =
        static_cast<unsigned __int128>(static_cast<quint64>(static_cast<qint64>(id))) * 0x2D51u;
    quint64 h = static_cast<quint64>(product) ^ static_cast<quint64>(product >> 64);
    h ^= h >> 32;
    h &= 0x3FFFFFFFu;
    return static_cast<int>(h % kAvatarHues);
}

std::optional<UserRole> User::role() const {
    if (!roleCode) {
        return std::nullopt;
    }
    return UserRole::fromValue(*roleCode);
}
