#pragma once

#include <memory>

class FakeApiServer;
class FakeWorld;

// Installs every subsystem module over the world, in the order of the list in fake_modules.cpp.
void installFakeModules(FakeApiServer& server, const std::shared_ptr<FakeWorld>& world);
