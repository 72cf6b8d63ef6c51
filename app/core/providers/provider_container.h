#pragma once

#include "core/providers/provider.h"

#include <QString>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Holds the process's services, repositories and notifiers, each made on first use by its
// provider. Tests make their own container and override the providers they want to replace.
class ProviderContainer {
  public:
    ProviderContainer() = default;
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // The object of a provider, made now if it does not exist. For an auto-released provider the
    // caller's pointer is what keeps it alive.
    template <typename T>
    std::shared_ptr<T> read(const Provider<T>& provider) {
        auto made = obtain(Key{&provider, {}}, provider.lifetime(), provider.name(), [&] {
            auto it = overrides_.find(&provider);
            if (it != overrides_.end()) {
                return it->second(*this, {});
            }
            return std::shared_ptr<void>(provider.factory()(*this));
        });
        return std::static_pointer_cast<T>(made);
    }

    template <typename T, typename K>
    std::shared_ptr<T> read(const ProviderFamily<T, K>& family, const K& key) {
        auto made = obtain(Key{&family, keyText(key)}, family.lifetime(), family.name(), [&] {
            auto it = familyOverrides_.find(&family);
            if (it != familyOverrides_.end()) {
                return std::shared_ptr<void>(std::static_pointer_cast<T>(
                    (*static_cast<FamilyOverride<T, K>*>(it->second.get()))(*this, key)));
            }
            return std::shared_ptr<void>(family.factory()(*this, key));
        });
        return std::static_pointer_cast<T>(made);
    }

    // Whether the provider's object exists at this moment (without making it).
    template <typename T>
    bool exists(const Provider<T>& provider) const {
        return alive(Key{&provider, {}});
    }

    template <typename T, typename K>
    bool exists(const ProviderFamily<T, K>& family, const K& key) const {
        return alive(Key{&family, keyText(key)});
    }

    // Replaces the recipe of a provider; call before its first use.
    template <typename T>
    void overrideProvider(const Provider<T>& provider, typename Provider<T>::Factory factory) {
        overrides_[&provider] = [factory = std::move(factory)](ProviderContainer& c,
                                                               const QString&) {
            return std::shared_ptr<void>(factory(c));
        };
    }

    template <typename T>
    void overrideWithValue(const Provider<T>& provider, std::shared_ptr<T> value) {
        overrideProvider(provider, [value](ProviderContainer&) { return value; });
    }

    template <typename T, typename K>
    void overrideFamily(const ProviderFamily<T, K>& family,
                        typename ProviderFamily<T, K>::Factory factory) {
        familyOverrides_[&family] = std::make_shared<FamilyOverride<T, K>>(std::move(factory));
    }

    // Releases everything, newest first, so that nothing outlives what it was made from.
    void dispose();

  private:
    struct Key {
        const void* provider;
        QString argument;
        bool operator<(const Key& other) const {
            return provider != other.provider ? std::less<const void*>()(provider, other.provider)
                                              : argument < other.argument;
        }
    };
    struct Entry {
        std::shared_ptr<void> strong;  // kept providers
        std::weak_ptr<void> weak;      // auto-released providers
    };
    template <typename T, typename K>
    using FamilyOverride = typename ProviderFamily<T, K>::Factory;

    static QString keyText(const QString& key) { return key; }
    template <typename K>
    static QString keyText(const K& key) {
        return QString::number(key);
    }

    std::shared_ptr<void> obtain(const Key& key, ProviderLifetime lifetime, const char* name,
                                 const std::function<std::shared_ptr<void>()>& make);
    bool alive(const Key& key) const;

    std::map<Key, Entry> entries_;
    std::vector<Key> creationOrder_;
    std::set<Key> creating_;
    std::map<const void*, std::function<std::shared_ptr<void>(ProviderContainer&, const QString&)>>
        overrides_;
    std::map<const void*, std::shared_ptr<void>> familyOverrides_;
    bool disposing_ = false;
};
