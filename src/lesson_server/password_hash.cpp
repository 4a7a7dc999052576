// Password hashes and random tokens through libsodium (see password_hash.h).
// sodium_init is called on every use; it is cheap after the first call and
// safe from any thread.
#include "lesson_server/password_hash.h"

#include <sodium.h>

namespace ludrix {
namespace {

// sodium_init returns 0 after a first successful start, 1 when libsodium was already started and
// -1 on failure, so ">= 0" accepts both success cases.
bool Ready() { return sodium_init() >= 0; }

std::string Hex(const unsigned char* bytes, size_t n) {
  // sodium_bin2hex writes a terminating NUL, so the buffer needs 2n+1 chars; pop_back then drops
  // that NUL (16 bytes give 33 chars, returned as 32).
  std::string hex(n * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, n);
  hex.pop_back();
  return hex;
}

}  // namespace

std::string HashPassword(const std::string& password, PasswordCost cost) {
  if (!Ready()) return "";
  // Login keeps libsodium's interactive limits; only Fast and LessonView lower them.
  unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  size_t mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (cost == PasswordCost::Fast) {
    ops = crypto_pwhash_OPSLIMIT_MIN;
    mem = crypto_pwhash_MEMLIMIT_MIN;
  } else if (cost == PasswordCost::LessonView) {
    // Checked on every fetch of a protected lesson, possibly by many
    // students at once: 8 MiB and three passes.
    ops = 3;
    // 8u << 20 is 8,388,608 bytes, the 8 MiB named above.
    mem = 8u << 20;
  }
  // crypto_pwhash_str writes a NUL-terminated string that fits STRBYTES, so returning out copies
  // it up to that NUL.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0) return "";
  return out;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
  // A string of STRBYTES or more cannot have come from crypto_pwhash_str, whose output needs room
  // for its NUL in that size, so it is refused before the check runs.
  if (!Ready() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string RandomToken(size_t bytes) {
  if (!Ready()) return "";
  // The default 32 bytes become 64 hex characters.
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  return Hex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

std::string TokenDigest(const std::string& token) {
  if (!Ready()) return "";
  // Unkeyed BLAKE2b at the default 32-byte output, so every digest is 64 hex characters.
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                     0);
  return Hex(digest, sizeof digest);
}

std::string KeyedDigest(const std::string& hex_key, const std::string& text) {
  if (!Ready()) return "";
  unsigned char key[crypto_generichash_KEYBYTES_MAX];
  size_t key_size = 0;
  // The hex must decode to at least KEYBYTES_MIN bytes, and sodium_hex2bin fails on a key longer
  // than KEYBYTES_MAX; either way the result is "".
  if (sodium_hex2bin(key, sizeof key, hex_key.data(), hex_key.size(), nullptr, &key_size, nullptr) != 0 ||
      key_size < crypto_generichash_KEYBYTES_MIN)
    return "";
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(), key,
                     key_size);
  return Hex(digest, sizeof digest);
}

bool SameSecret(const std::string& a, const std::string& b) {
  // Two empty strings never match, so an absent form field compared with an absent cookie does not
  // pass.
  if (a.size() != b.size() || a.empty()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace ludrix
