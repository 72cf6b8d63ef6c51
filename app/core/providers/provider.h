#pragma once

#include <QString>

#include <functional>
#include <memory>

class ProviderContainer;

// How long the container keeps what a provider made.
enum class ProviderLifetime {
    // Made on first use and held until the container goes (services, most notifiers).
    kept,
    // Held only while someone holds the shared pointer; made afresh on the next use
    // (the structure, service and supplier list states, per-structure lookups).
    autoRelease,
};

// A recipe for one object, identified by its own address. Declare providers as `inline const`
// variables in a header next to what they provide.
template <typename T>
class Provider {
  public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer&)>;

    Provider(const char* name, Factory factory, ProviderLifetime lifetime = ProviderLifetime::kept)
        : name_(name), factory_(std::move(factory)), lifetime_(lifetime) {}
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    const char* name() const { return name_; }
    const Factory& factory() const { return factory_; }
    ProviderLifetime lifetime() const { return lifetime_; }

  private:
    const char* name_;
    Factory factory_;
    ProviderLifetime lifetime_;
};

// One provider per key (a tutorial detail per id, the technicians of one structure).
template <typename T, typename Key>
class ProviderFamily {
  public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer&, const Key&)>;

    ProviderFamily(const char* name, Factory factory,
                   ProviderLifetime lifetime = ProviderLifetime::autoRelease)
        : name_(name), factory_(std::move(factory)), lifetime_(lifetime) {}
    ProviderFamily(const ProviderFamily&) = delete;
    ProviderFamily& operator=(const ProviderFamily&) = delete;

    const char* name() const { return name_; }
    const Factory& factory() const { return factory_; }
    ProviderLifetime lifetime() const { return lifetime_; }

  private:
    const char* name_;
    Factory factory_;
    ProviderLifetime lifetime_;
};
