#pragma once
// Errors raised by the pools to their callers. Messages are fixed texts; tests compare them.
#include <stdexcept>

namespace framework {

// A general pool failure: a pool key taken twice ("ERROR, KEY SETTED, POOLED CREATE BREAK"), a
// key with no pool ("Pool key not found"), a pool asked for a type it does not serve.
class PoolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A look-up by a key that is not there: a pool key of PoolHandler::Return, or the scene node of an
// object that PoolHandler::Get never handed out.
// The message names what was looked up.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace framework
