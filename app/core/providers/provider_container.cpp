/*
 * Makes, caches and releases shared objects by key. obtain returns a live object or runs the
 * recipe, which may read other providers and so enter obtain again. A key is recorded only after
 * its recipe returns, so what it read while being made comes earlier in the creation order, which
 * dispose walks backwards.
 */
#include "core/providers/provider_container.h"

#include <QtGlobal>

#include <algorithm>

ProviderContainer::~ProviderContainer() {
    dispose();
}

std::shared_ptr<void> ProviderContainer::obtain(
    const Key& key, ProviderLifetime lifetime, const char* name,
    const std::function<std::shared_ptr<void>()>& make) {
    Q_UNUSED(name);  // named in assertions only
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.strong) {
            return it->second.strong;
        }
        if (auto existing = it->second.weak.lock()) {
            return existing;
        }
    }
    Q_ASSERT_X(!disposing_, name, "provider read while the container is being disposed");
    // A provider whose recipe reads itself, directly or not, is a programming error.
    Q_ASSERT_X(!creating_.contains(key), name, "provider dependency cycle");
    creating_.insert(key);
    std::shared_ptr<void> made = make();
    creating_.erase(key);

    Entry& entry = entries_[key];
    if (lifetime == ProviderLifetime::kept) {
        entry.strong = made;
    } else {
        entry.weak = made;
    }
    // An auto-released object that expired and is made again moves to the end, so its key is
    // listed once. Key has only operator<, hence equality as neither being less.
    creationOrder_.erase(std::remove_if(creationOrder_.begin(), creationOrder_.end(),
                                        [&](const Key& k) { return !(k < key) && !(key < k); }),
                         creationOrder_.end());
    creationOrder_.push_back(key);
    return made;
}

bool ProviderContainer::alive(const Key& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && (it->second.strong || !it->second.weak.expired());
}

void ProviderContainer::dispose() {
    disposing_ = true;
    while (!creationOrder_.empty()) {
        const Key key = creationOrder_.back();
        creationOrder_.pop_back();
        std::shared_ptr<void> released;
        if (auto it = entries_.find(key); it != entries_.end()) {
            // Taken out of the map before it is destroyed, so the map is in order when a
            // destructor looks up other providers.
            released = std::move(it->second.strong);
            entries_.erase(it);
        }
        released.reset();  // destructors may still read providers made before them
    }
    entries_.clear();
    disposing_ = false;
}
