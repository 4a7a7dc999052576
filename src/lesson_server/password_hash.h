// Salted slow password hashes through libsodium's crypto_pwhash (Argon2id):
// the stored string carries algorithm, parameters and salt, so a check
// needs nothing else.  Teachers' passwords get the interactive cost; the
// view passwords of lessons, checked on every protected fetch, a smaller
// one that still makes guessing from a stolen database slow.
#pragma once

#include <string>

namespace ludrix {

// Fast is the smallest cost libsodium allows; only tests use it, so that
// they run in milliseconds.  The stored string names its own cost, so any
// hash verifies whatever the current setting.
enum class PasswordCost { Login, LessonView, Fast };

// "" when hashing failed (out of memory).
std::string HashPassword(const std::string& password, PasswordCost cost);
bool VerifyPassword(const std::string& hash, const std::string& password);

// n random bytes as lower-case hex.
std::string RandomToken(size_t bytes = 32);
// A digest of a token as lower-case hex (what the store keeps of it).
std::string TokenDigest(const std::string& token);
// A keyed digest (BLAKE2b under the hex key's bytes) of text, as hex.
std::string KeyedDigest(const std::string& hex_key, const std::string& text);
// Compares in time independent of where two equally long strings differ.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace ludrix
