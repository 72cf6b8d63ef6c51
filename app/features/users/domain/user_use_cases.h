#pragma once

#include "core/domain/use_case.h"
#include "features/users/domain/user_repository.h"

// What the user screens ask of the accounts, each straight to the repository.
using GetUsers = UseCase<UserRepository, &UserRepository::getUsers>;
using GetUserById = UseCase<UserRepository, &UserRepository::getUserById>;
using CreateUser = UseCase<UserRepository, &UserRepository::createUser>;
using UpdateUser = UseCase<UserRepository, &UserRepository::updateUser>;
using DeleteUser = UseCase<UserRepository, &UserRepository::deleteUser>;
using ExportUsers = UseCase<UserRepository, &UserRepository::exportUsers>;
