/*
 * Checks when a provider container makes its objects, how long it keeps them, and how overrides
 * and teardown behave. The recipes build small Service objects whose number tells one instance
 * from another and whose destructor can write to a log. Two of the recipes draw their numbers from
 * one global counter, so the tests that depend on it set it back to zero before they create a
 * container. Lifetimes are observed by dropping handles and then asking the container whether the
 * object still exists.
 */
#include "core/providers/provider_container.h"

#include <gtest/gtest.h>

namespace {

struct Service {
    explicit Service(int v, std::vector<QString>* log = nullptr, QString name = {})
        : value(v), log(log), name(std::move(name)) {}
    // Records the order of destruction. The log is not owned and must outlive the service; with a
    // null log nothing is recorded.
    ~Service() {
        if (log) {
            log->push_back(name);
        }
    }
    int value;
    std::vector<QString>* log;
    QString name;
};

// Numbers the objects of both recipes below, so a second creation is visible as a higher value.
int made = 0;

const Provider<Service> counterProvider{"counterProvider", [](ProviderContainer&) {
                                            return std::make_shared<Service>(++made);
                                        }};
const Provider<Service> listProvider{
    "listProvider", [](ProviderContainer&) { return std::make_shared<Service>(++made); },
    ProviderLifetime::autoRelease};
// No lifetime is given, yet the family test expects an entry to go with its last holder, whereas
// the plain provider above stays by default.
const ProviderFamily<Service, int> detailProvider{"detailProvider",
                                                  [](ProviderContainer&, const int& id) {
                                                      return std::make_shared<Service>(id * 10);
                                                  }};

TEST(ProviderContainer, KeptProviderIsMadeOnceOnFirstUse) {
    made = 0;
    ProviderContainer container;
    EXPECT_FALSE(container.exists(counterProvider));
    auto first = container.read(counterProvider);
    auto second = container.read(counterProvider);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    // With both handles gone, only the container can still be keeping the object.
    first.reset();
    second.reset();
    EXPECT_TRUE(container.exists(counterProvider)) << "kept for the life of the container";
}

TEST(ProviderContainer, AutoReleasedProviderGoesWithItsLastHolderAndComesBackFresh) {
    made = 0;
    ProviderContainer container;
    auto watched = container.read(listProvider);
    EXPECT_EQ(container.read(listProvider), watched) << "shared while watched";
    // The number is saved rather than the pointer, since a new object could be placed at the
    // address of the old one. The first object gets 1 and the fresh one 2.
    const int firstValue = watched->value;
    watched.reset();
    EXPECT_FALSE(container.exists(listProvider));
    EXPECT_NE(container.read(listProvider)->value, firstValue);
}

TEST(ProviderContainer, FamilyHoldsOneObjectPerKey) {
    ProviderContainer container;
    auto seven = container.read(detailProvider, 7);
    auto eight = container.read(detailProvider, 8);
    EXPECT_EQ(seven->value, 70);
    EXPECT_EQ(eight->value, 80);
    EXPECT_EQ(container.read(detailProvider, 7), seven);
    // Key 8 is still held, so this shows that entries are released one key at a time.
    seven.reset();
    EXPECT_FALSE(container.exists(detailProvider, 7));
    EXPECT_TRUE(container.exists(detailProvider, 8));
}

TEST(ProviderContainer, OverridesReplaceTheRecipe) {
    ProviderContainer container;
    // Neither result could come from the original recipes: the counter would not give 42 here, and
    // key 3 would give 30 instead of -3.
    container.overrideWithValue(counterProvider, std::make_shared<Service>(42));
    container.overrideFamily(detailProvider, [](ProviderContainer&, const int& id) {
        return std::make_shared<Service>(-id);
    });
    EXPECT_EQ(container.read(counterProvider)->value, 42);
    EXPECT_EQ(container.read(detailProvider, 3)->value, -3);
}

TEST(ProviderContainer, DisposesNewestFirstSoDependentsGoBeforeWhatTheyUse) {
    // Declared outside the block that holds the container, because the services write to it while
    // the container is being destroyed.
    std::vector<QString> released;
    const Provider<Service> base{"base", [&](ProviderContainer&) {
                                     return std::make_shared<Service>(1, &released,
                                                                      QStringLiteral("base"));
                                 }};
    const Provider<Service> dependent{"dependent", [&](ProviderContainer& c) {
                                          // Reading the base inside the recipe means it is
                                          // finished first, although the dependent was asked for
                                          // first. Creation runs base, dependent, so teardown must
                                          // run dependent, base. The handle is dropped at once;
                                          // the container keeps the object.
                                          c.read(base);
                                          return std::make_shared<Service>(
                                              2, &released, QStringLiteral("dependent"));
                                      }};
    {
        ProviderContainer container;
        container.read(dependent);
    }
    EXPECT_EQ(released,
              (std::vector<QString>{QStringLiteral("dependent"), QStringLiteral("base")}));
}

}  // namespace
