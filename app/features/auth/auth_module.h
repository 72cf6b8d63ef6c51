#pragma once

class ModuleRegistry;

// Sign-in: the sign-in and MFA pages, and the password change inside the shell.
void declareAuthModule(ModuleRegistry& registry);
