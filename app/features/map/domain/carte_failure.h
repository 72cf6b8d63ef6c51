#pragma once

#include <QString>

#include <tl/expected.hpp>

// Why a map read failed, as the map words it to users.
struct CarteFailure {
    enum class Kind {
        connectionTimeout,  // no connection within the connect time-out
        receiveTimeout,     // no answer within the receive time-out
        connectionError,    // no connection could be made
        network,            // any other client error; `message` is the client's own text
        serverMessage,      // an error status whose body gave a message: `message`
        refused,            // an answer whose envelope is not a success: its message or a default
        unreadable,         // an answer of the wrong shape: `message` says where
    };
    Kind kind = Kind::network;
    QString message;

    bool operator==(const CarteFailure&) const = default;
};

template <typename T>
using CarteResult = tl::expected<T, CarteFailure>;
